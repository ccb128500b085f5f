/*
 * Runs the boss through the closing fight: it times attacks on the hero, takes the hero's punches,
 * and is finally thrown along the point cubes as a ragdoll. FightingStage and TakingDamage only
 * choose currentAnimationState; MyAnimationStateController turns a change of it into an animator
 * trigger. The punchNow flags on boss and hero gate the exchange, and both must be set before the
 * boss may strike. ActivateRagDoll sets the flight's target, and FixedUpdate then moves the body
 * towards it.
 */
#include "game/finale/Boss.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/core/GameEssentials.h"
#include "game/core/GameMaster.h"
#include "game/core/InGame.h"
#include "game/finale/PointCube.h"
#include "game/finale/PointsGrade.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/ui/SoundHapticManager.h"

using namespace engine;

namespace {
using PAS = PlayerManager::PlayerAnimationState;
}

Boss::Boss() {
  allColors = {Color(0, 0, 1, 1), Color(1, 1, 1, 1), Color(0, 1, 1, 1), Color(1, 0, 0, 1)};
  for (size_t i = 0; i < allColors.size(); ++i) {
    const Color& c = allColors[i];
    // Each dark colour shares its index with the bright one, which is how SettingRandomColor pairs
    // them. Alpha is halved too, so that method passes 1 instead.
    allDarkColors[i] = Color(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f);
  }
}

void Boss::Awake() {
  instance = this;
  mySize = transform()->localScale();
  // Health grows with size: a scale of (1, 1, 1) gives about 1.73 times mulRate. The scale is read
  // once, so later resizing leaves health unchanged.
  myHealth = mulRate * glm::length(mySize);
  rb = GetComponent<Rigidbody>();
  myCollider = GetComponent<Collider>();
  myAnimator = gameObject()->GetComponentInChildren<Animator>(true);
  skmr = gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
}

void Boss::Start() {
  gm = engine::Required::Get(GameMaster::instance.get(), "Boss", "GameMaster::instance");
  myActionState = ActionState::None;
  SettingRandomColor();
  // Remembers the configured opening count, because FightingStage overwrites count and
  // RestartRhythm needs the first value back.
  startCount = count;
}

void Boss::SettingRandomColor() {
  const int i = Random::Range(0, static_cast<int>(allColors.size()));
  SkinnedMeshRenderer* body = skmr.get();
  if (!body) return;
  std::shared_ptr<Material> material = body->material();
  if (!material) return;
  const Color& dark = allDarkColors[static_cast<size_t>(i)];
  material->SetColorMain(allColors[static_cast<size_t>(i)]);
  material->SetColor("_SColor", Color(dark.r, dark.g, dark.b, 1));
}

void Boss::Update() {
  if (PlayerManager* hero = PlayerManager::instance.get())
    distanceBtw = glm::distance(transform()->position(), hero->transform()->position());
}

const char* Boss::TriggerOf(AnimationState state) {
  switch (state) {
    case AnimationState::Idle:
      return "Idle";
    case AnimationState::ToAttack:
      return "ToAttack";
    case AnimationState::Hurt:
      return "Hurt";
    case AnimationState::Attack_Left:
      return "Attack_Left";
    case AnimationState::Attack_right:
      // The trigger's spelling differs from the enumerator's in the capital R, so the string can't
      // be derived from the name.
      return "Attack_Right";
    case AnimationState::Attack_Kick:
      return "Attack_Kick";
    case AnimationState::Dead:
      return "Dead";
    case AnimationState::Win:
      return "Win";
  }
  return "";
}

// A trigger fires only when the state differs from the last one sent, so calling this repeatedly
// doesn't restart an animation.
void Boss::MyAnimationStateController() {
  if (currentAnimationState == PreviousAnimationState) return;
  if (Animator* animator = myAnimator.get()) animator->SetTrigger(TriggerOf(currentAnimationState));
  PreviousAnimationState = currentAnimationState;
}

bool Boss::StopFighting() {
  PlayerManager* hero = PlayerManager::instance.get();
  PlayerController* controller = PlayerController::instance.get();
  const bool mayAttack = hero && controller && hero->myPAS != PAS::Win && hero->myPAS != PAS::Dead &&
                         punchNow && controller->punchNow;
  stop = mayAttack;
  return !mayAttack;
}

void Boss::FightingStage() {
  timeLimit -= Time::deltaTime;
  // The timer keeps running while the gate is shut, so an overdue attack comes as soon as
  // StopFighting returns false. That false also guarantees a non-null hero for the lines below.
  if (StopFighting() || timeLimit > 0) return;
  timeLimit = 4;
  PlayerManager* hero = PlayerManager::instance.get();
  if (hero->myHealth <= hero->damageRate) {  // the next blow is fatal: the finishing kick
    punchNow = false;
    // 4 matches neither branch of the rhythm below, so no ordinary punch follows the kick until
    // RestartRhythm restores count.
    count = 4;
    currentAnimationState = AnimationState::Attack_Kick;
    hero->Invoke(PlayerManager::kTakingDamage, 0.7f);
    return;
  }
  // Counts 3 and 2 alternate right and left. Starting from 3 the blows go right, left, right, and
  // each attack state differs from the one before.
  if (count == 3) {
    currentAnimationState = AnimationState::Attack_right;
    count = 2;
  } else if (count == 2) {
    currentAnimationState = AnimationState::Attack_Left;
    count = 3;
  } else {
    return;  // after the kick no attack comes
  }
  punchNow = false;
  // The hero's damage is scheduled 0.7 after the attack is chosen, not applied at once.
  hero->Invoke(PlayerManager::kTakingDamage, 0.7f);
}

void Boss::TakingDamage() {
  PlayerController* controller = PlayerController::instance.get();
  // A missing controller counts as 0 and so plays the right-hand effect.
  const int punches = controller ? controller->PunchesCount : 0;
  Ref<ParticleSystem>& effect = punches == 0   ? punchEffect_Right
                                : punches == 1 ? punchEffect_Left
                                               : punchEffect_Middle;
  if (ParticleSystem* e = effect.get()) e->Play();
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayPunchingSound();
  if (CameraFollow* camera = CameraFollow::instance.get()) camera->StartCoroutine(CameraFollow::kCameraShake);
  myHealth -= damageRate;
  InGame* hud = InGame::instance.get();
  if (hud) hud->BossHealthHandler();
  if (myHealth <= 0) {
    currentAnimationState = AnimationState::Dead;
    if (hud) hud->ReachedTheEnd();
  } else {
    currentAnimationState = AnimationState::Hurt;
  }
  // Gives the hero's punch back once this hit is handled; StopFighting also needs this flag before
  // the boss can attack.
  if (controller) controller->punchNow = true;
}

void Boss::RestartRhythm() {
  count = startCount;
  timeLimit = 2;
}

void Boss::SettingBossPositionByPlayerPosition() {
  PlayerManager* hero = PlayerManager::instance.get();
  // Only a hero at scale 1.4 or less gets the adjustment. Each call shifts the boss another unit
  // along z, so it should run once per fight. The damageRate set at the end also moves the
  // threshold for FightingStage's finishing kick.
  if (!hero || hero->transform()->localScale().x > 1.4f) return;
  transform()->SetPosition(transform()->position() + Vector3(0, 0, -1));
  if (CameraFollow* camera = CameraFollow::instance.get())
    if (Transform* pose = camera->stationaryObj.get()) pose->SetEulerAngles(Vector3(15, -73, 0));
  hero->damageRate = 0.5f;
}

void Boss::ActivateRagDoll() {
  activateRagDoll = true;
  startPos = transform()->position();
  // A kick level beyond the row lands on its last cube.
  if (PointsGrade* grade = PointsGrade::instance.get())
    if (PointCube* cube = grade->StopCube()) endPos = cube->transform()->position();
}

void Boss::RagDoll_On() {
  if (GameObject* doll = ragDoll.get()) doll->SetActive(true);
  if (GameObject* model = boss.get()) model->SetActive(false);
  if (Rigidbody* body = ragDollRB.get()) body->SetIsKinematic(true);
  myActionState = ActionState::RagDoll;
}

Vector3 Boss::SlerpVectors(const Vector3& a, const Vector3& b, float t) {
  const float la = glm::length(a), lb = glm::length(b);
  // A vector of almost no length has no usable direction, and dividing by it would blow up, so
  // this case blends in a straight line.
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const Vector3 da = a / la, db = b / lb;
  // Rounding can push the dot product just past 1, where acos returns NaN.
  const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  Vector3 direction;
  // For nearly parallel directions sin(angle) approaches zero and can't serve as a divisor.
  if (angle < 1e-5f) {
    direction = glm::normalize(da + (db - da) * t);
  } else {
    const float s = std::sin(angle);
    direction = da * (std::sin((1 - t) * angle) / s) + db * (std::sin(t * angle) / s);
  }
  return direction * (la + (lb - la) * t);
}

void Boss::FixedUpdate() {
  if (!activateRagDoll) return;
  // The body closes a fixed share of the way each step, ever more slowly: the flight never ends.
  const Vector3 next = SlerpVectors(transform()->position(), endPos, Time::fixedDeltaTime);
  if (Rigidbody* body = rb.get())
    body->MovePosition(next);
  else
    transform()->SetPosition(next);
  // Reports whether the body is still more than 0.01 from its target; the movement itself doesn't
  // depend on it.
  isLerping = glm::distance(transform()->position(), endPos) > 0.01f;
}
