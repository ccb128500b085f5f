/*
 * Runs the fight from per-frame polling plus one animation event. Update waits for the hero's
 * arrival, then takes taps, times the flinch and drives the boss. A tap only starts a blow; its
 * effect waits for BlowLanded, and blowPending links the two, refusing another tap and closing the
 * boss's turn meanwhile. When the boss's health runs out, the delayed finishing kick travels over
 * the same link, with kicking telling BlowLanded to launch the body instead of dealing damage.
 */
#include "game/finale/BossFight.h"

#include <array>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Log.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/core/Finish.h"
#include "game/core/GameEssentials.h"
#include "game/core/InGame.h"
#include "game/finale/Boss.h"
#include "game/player/PlayerController.h"
#include "game/ui/SoundHapticManager.h"

using namespace engine;

namespace {

struct Blow {
  PlayerManager::PlayerAnimationState state;
  int punchesCount;  // what the boss reads to pick its effect: 0 right, 1 left, else middle
};
constexpr std::array<Blow, 3> kBlows = {{{PlayerManager::PlayerAnimationState::Attack_Left, 1},
                                         {PlayerManager::PlayerAnimationState::Attack_right, 0},
                                         {PlayerManager::PlayerAnimationState::Attack_Kick, 2}}};

}  // namespace

BossFight::BossFight() {
  // BossDefeated schedules the kick through Invoke by this name, so the name has to be bound
  // beforehand.
  RegisterMethod(kFinishingKick, [this] { FinishingKick(); });
}

void BossFight::Awake() { instance = this; }

bool BossFight::HeroHasArrived(PlayerManager* hero) const {
  if (hero->myPCS != PlayerManager::PlayerControllerState::Movement) return false;
  Finish* finish = Finish::instance.get();
  GameObject* end = finish ? finish->lastEndPoint.get() : nullptr;
  // The run stops exactly on the end point's z and goes no further.
  return end && hero->transform()->position().z >= end->transform()->position().z - 0.01f;
}

void BossFight::Update() {
  PlayerManager* hero = PlayerManager::instance.get();
  Boss* b = boss.get();
  if (!hero || !b) return;
  if (!isArrived) {
    if (HeroHasArrived(hero)) Arrive(hero);
    return;
  }
  // After arrival a cleared isFighting means the fight is decided, and the frame loop has nothing
  // left to drive.
  if (!isFighting) return;
  // Death is tested before input; otherwise a tap in the same frame would overwrite Dead with an
  // attack state.
  if (hero->myPAS == PAS::Dead) {
    HeroDefeated();
    return;
  }
  // A tap may cut a flinch short: ThrowBlow replaces Hurt and sets blowPending, so the next test
  // fails and hurtFor starts again from zero.
  if (Input::GetMouseButtonDown(0) && !blowPending) ThrowBlow(hero);
  if (hero->myPAS == PAS::Hurt && !blowPending) {
    hurtFor += Time::deltaTime;
    if (hurtFor >= hurtSeconds) hero->myPAS = PAS::ToAttack;
  } else {
    hurtFor = 0;
  }
  // Set after the tap is handled, so the boss's turn is already closed in the frame the hero
  // strikes.
  b->punchNow = !blowPending;
  b->FightingStage();
  b->MyAnimationStateController();
}

void BossFight::Arrive(PlayerManager* hero) {
  isArrived = true;
  isFighting = true;
  Log::Info("Boss fight");
  hero->myPCS = PlayerManager::PlayerControllerState::None;
  hero->myPAS = PAS::ToAttack;
  hero->transform()->SetRotation(Rotation::Identity());  // square to the boss
  if (Boss* b = boss.get()) {
    b->SettingBossPositionByPlayerPosition();
    b->punchNow = true;
  }
  if (InGame* hud = InGame::instance.get()) hud->FightingStage();
  if (GameObject* camera = fightCamera.get())
    if (VirtualCamera* vcam = camera->GetComponent<VirtualCamera>()) vcam->follow = hero->transform();
  SetFightCamera(true);
}

void BossFight::ThrowBlow(PlayerManager* hero) {
  const Blow& blow = kBlows[static_cast<size_t>(nextBlow)];
  nextBlow = (nextBlow + 1) % static_cast<int>(kBlows.size());
  if (PlayerController* controller = PlayerController::instance.get())
    controller->PunchesCount = blow.punchesCount;
  // The cycle never repeats a state, so each blow fires its animator trigger afresh.
  hero->myPAS = blow.state;
  blowPending = true;
}

void BossFight::BlowLanded() {
  // An impact event with no blow in flight is ignored, so a repeated event from one animation
  // cannot deal damage twice.
  if (!blowPending) return;
  blowPending = false;
  // Tested ahead of isFighting, which BossDefeated has already cleared; the other order would
  // swallow the finishing kick.
  if (kicking) {
    Launch();
    return;
  }
  Boss* b = boss.get();
  PlayerManager* hero = PlayerManager::instance.get();
  if (!isFighting || !b || !hero) return;
  ++landed;
  b->TakingDamage();
  // Applied here as well as in Update, because a deciding blow clears isFighting just below and
  // Update then stops calling it.
  b->MyAnimationStateController();
  if (b->myHealth <= 0) BossDefeated(hero);
}

void BossFight::BossDefeated(PlayerManager* hero) {
  isFighting = false;
  // A punch the boss threw just before it fell must not fell the winner 0.7 s later.
  hero->CancelInvoke(PlayerManager::kTakingDamage);
  SetFightCamera(false);
  Invoke(kFinishingKick, finishingKickDelay);
}

void BossFight::FinishingKick() {
  PlayerManager* hero = PlayerManager::instance.get();
  if (!hero || launched) return;
  if (PlayerController* controller = PlayerController::instance.get()) controller->PunchesCount = 2;
  hero->myPAS = PAS::Attack_Kick;
  // Both flags are needed: blowPending lets the impact event through and kicking sends it to
  // Launch.
  kicking = true;
  blowPending = true;
}

void BossFight::Launch() {
  kicking = false;
  launched = true;
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayKickingSound();
  if (Boss* b = boss.get()) {
    b->RagDoll_On();
    b->ActivateRagDoll();
  }
  if (PlayerManager* hero = PlayerManager::instance.get()) hero->myPAS = PAS::Win;
}

void BossFight::HeroDefeated() {
  isFighting = false;
  Log::Info("Boss fight lost");
  if (Boss* b = boss.get()) {
    b->currentAnimationState = Boss::AnimationState::Win;
    // Update no longer reaches the boss once isFighting is false, so the cheer is applied by hand.
    b->MyAnimationStateController();
  }
}

void BossFight::SetFightCamera(bool live) {
  if (GameObject* camera = fightCamera.get()) camera->SetActive(live);
}
