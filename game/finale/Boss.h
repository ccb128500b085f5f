#pragma once
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

class GameMaster;

// The boss of a boss level: its health, the attack rhythm, the blows it takes and the rag doll's
// flight along the multiplier cubes. Besides its own set-up and colour, its operations are entry
// points for the fight driver (BossFight), which decides when a blow lands and when the fight runs.
class Boss : public engine::Behaviour {
 public:
  enum class ActionState { None = 0, Fighting = 1, RagDoll = 2 };
  enum class AnimationState {
    Idle = 0,
    ToAttack = 1,
    Hurt = 2,
    Attack_Left = 3,
    Attack_right = 4,
    Attack_Kick = 5,
    Dead = 6,
    Win = 7
  };

  static inline engine::Ref<Boss> instance;

  ActionState myActionState = ActionState::None;
  AnimationState currentAnimationState = AnimationState::Idle;
  AnimationState PreviousAnimationState = AnimationState::Idle;
  engine::Ref<engine::Animator> myAnimator;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Rigidbody> ragDollRB;
  engine::Ref<engine::Collider> myCollider;
  engine::Ref<engine::SkinnedMeshRenderer> skmr;
  engine::Ref<engine::ParticleSystem> punchEffect_Left;
  engine::Ref<engine::ParticleSystem> punchEffect_Right;
  engine::Ref<engine::ParticleSystem> punchEffect_Middle;
  float myHealth = 0;
  float mulRate = 1;
  float damageRate = 1;
  engine::Vector3 mySize{1, 1, 1};
  bool punchNow = false;
  engine::Ref<engine::GameObject> ragDoll;
  engine::Ref<engine::GameObject> boss;
  std::array<engine::Color, 4> allColors;
  std::array<engine::Color, 4> allDarkColors;
  int count = 2;  // 2: a left punch next, 3: a right punch, 4: the finishing kick is thrown

  Boss();
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void SettingRandomColor();
  void MyActionStateController() {}
  void MyAnimationStateController();
  void FightingStage();
  bool StopFighting();
  void TakingDamage();
  void ActivateRagDoll();
  void RagDoll_On();
  void SettingBossPositionByPlayerPosition();

  static const char* TriggerOf(AnimationState state);
  // Spherical interpolation of two position vectors: direction by angle, length linearly.
  static engine::Vector3 SlerpVectors(const engine::Vector3& a, const engine::Vector3& b, float t);

  friend struct TestAccess;  // tests read the private state below
  bool flying() const { return activateRagDoll; }
  const engine::Vector3& flightEnd() const { return endPos; }

 private:
  engine::Ref<GameMaster> gm;
  float timeLimit = 2;
  float distanceBtw = 0;
  bool stop = false;
  bool activateRagDoll = false;
  bool isLerping = false;
  engine::Vector3 startPos{0, 0, 0};
  engine::Vector3 endPos{0, 0, 0};
};
