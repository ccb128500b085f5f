#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerManager.h"

class Boss;

// The boss fight's driver, a one-finger fight:
// - The hero arrives when its run reaches the finish's last end point: the boss places itself by the
//   hero (SettingBossPositionByPlayerPosition), the HUD enters its fighting stage (panel shown, the
//   hero controller's punchNow set), the hero takes its stance and the fight camera takes over.
// - Each tap throws the hero's next blow, left punch, right punch, kick and round again, with
//   PunchesCount 1, 0 and 2 so the boss shows the matching effect. A tap is taken only when the last
//   blow has landed; the blow lands on the boss (TakingDamage) from the hero's animation event
//   "LandBlow" at the moment of impact.
// - Every frame of the fight runs the boss's FightingStage and MyAnimationStateController. The
//   boss's punchNow is set whenever the hero's guard is open (no blow of its own in flight): that is
//   when the boss's turn may come, and its own timer decides whether it does.
// - The boss's death ends the fight: the hero's pending hit from the boss is dropped, the fight
//   camera lets go, and after the boss has fallen the hero's finishing kick launches the body
//   (RagDoll_On, ActivateRagDoll) along the cubes to the one the kick level chooses.
// - The hero's death (the boss's blows, 0.7 s after each attack) ends the fight the other way: the
//   boss cheers and the level fails through the hero.
class BossFight : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kFinishingKick = "FinishingKick";

  static inline engine::Ref<BossFight> instance;

  engine::Ref<Boss> boss;
  engine::Ref<engine::GameObject> fightCamera;  // a virtual camera, live only during the fight
  float finishingKickDelay = 0.8f;              // the boss's fall before the hero's kick
  float hurtSeconds = 0.45f;                    // the hero's flinch before its stance returns

  BossFight();
  void Awake() override;
  void Update() override;

  // The hero's animation event at the impact of a blow.
  void BlowLanded();

  bool arrived() const { return isArrived; }
  bool fighting() const { return isFighting; }
  bool blowInFlight() const { return blowPending; }
  int blowsLanded() const { return landed; }

 private:
  using PAS = PlayerManager::PlayerAnimationState;

  bool HeroHasArrived(PlayerManager* hero) const;
  void Arrive(PlayerManager* hero);
  void ThrowBlow(PlayerManager* hero);
  void BossDefeated(PlayerManager* hero);
  void HeroDefeated();
  void FinishingKick();
  void Launch();
  void SetFightCamera(bool live);

  bool isArrived = false;
  bool isFighting = false;
  bool blowPending = false;
  bool kicking = false;  // the finishing kick is in flight
  bool launched = false;
  int nextBlow = 0;  // index into the left, right, kick cycle
  int landed = 0;
  float hurtFor = 0;
};
