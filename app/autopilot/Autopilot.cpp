#include "app/autopilot/Autopilot.h"

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "game/player/PlayerManager.h"

using namespace engine;

using PCS = PlayerManager::PlayerControllerState;

Autopilot::Autopilot(ScriptedInput& input, Skill skill, uint32_t seed)
    : input_(input), skill_(skill), seed_(seed), run_(input) {}

void Autopilot::OnSceneChanged() {
  run_.Forget();
  running_ = false;
  sceneFrame_ = 0;
}

bool Autopilot::TapStartScreen() {
  PlayerManager* hero = PlayerManager::instance.get();
  if (!hero || hero->startGame) return false;
  // A moment to look at the start screen first, as a person does; then a tap in the open middle,
  // clear of the upgrade buttons at the bottom.
  if (sceneFrame_ == 30) input_.Tap(Screen::width() * 0.5f, Screen::height() * 0.6f);
  return true;
}

void Autopilot::BeforeFrame() {
  World& world = World::Current();
  if (world.activeSceneIndex() != scene_) {
    scene_ = world.activeSceneIndex();
    OnSceneChanged();
  }
  ++sceneFrame_;
  if (TapStartScreen()) return;
  PlayerManager* hero = PlayerManager::instance.get();
  if (hero && hero->myPCS == PCS::Movement) {
    running_ = true;
    run_.Steer();
  } else if (running_) {
    running_ = false;
    run_.Lift();
  }
}
