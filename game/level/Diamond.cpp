/*
 * Pulls a gem to the hero while the speed bonus is exactly 1.5, and plays its burst before
 * switching it off. Start keeps the game master, through which Update finds both the bonus and the
 * hero.
 */
#include "game/level/Diamond.h"

#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/core/GameMaster.h"
#include "game/player/PlayerManager.h"

using namespace engine;

Diamond::Diamond() {
  RegisterCoroutine(kDeactivate, [this] { return Deactivate(); });
}

void Diamond::Awake() { blastEffect = gameObject()->GetComponentInChildren<ParticleSystem>(true); }

void Diamond::Start() {
  gm = engine::Required::Get(GameMaster::instance.get(), "Diamond", "GameMaster::instance");
}

static PlayerManager* Hero(GameMaster* gm) {
  return gm && gm->playerManager ? gm->playerManager.get() : PlayerManager::instance.get();
}

// Without a hero the result is 1e30, so the range test in Update fails and the gem stays put.
float Diamond::Distance() const {
  PlayerManager* hero = Hero(gm.get());
  return hero ? glm::distance(transform()->position(), hero->transform()->position()) : 1e30f;
}

void Diamond::Update() {
  // Only while the power-up's speed bonus is on; the distance is not worked out otherwise.
  if (!gm || gm->m_SpeedBonus != 1.5f) return;
  if (Distance() >= 10.0f) return;
  PlayerManager* hero = Hero(gm.get());
  if (!hero) return;
  // The step is capped at 100 units per second and stops at the hero: a 0.02 second frame moves
  // the gem 2 units.
  transform()->SetPosition(
      Vectors::MoveTowards(transform()->position(), hero->transform()->position(), 100.0f * Time::deltaTime));
}

Coroutine Diamond::Deactivate() {
  if (ParticleSystem* blast = blastEffect.get()) blast->Play();
  // Switching the object off at once would cut the burst short.
  co_await WaitForSeconds{0.15f};
  gameObject()->SetActive(false);
}
