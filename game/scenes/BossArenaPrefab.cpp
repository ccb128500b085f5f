#include "game/scenes/BossArenaPrefab.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/art/BossAnimations.h"
#include "game/art/BossModel.h"
#include "game/scenes/EffectPrefabs.h"
#include "game/scenes/FinaleStagePrefab.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/ModelNodes.h"
#include "game/art/Palette.h"
#include "game/scenes/PointsGradePrefab.h"
#include "game/art/TrackModels.h"
#include "game/scenes/TrackPrefab.h"
#include "game/finale/Boss.h"
#include "game/finale/BossFight.h"
#include "game/player/LockCameraX.h"

using namespace engine;

namespace {

Boss* BuildBoss(const MaterialLibrary& m, const FinaleData& finale, const Vector3& at) {
  BossParts parts = BossModel::Build(nullptr, m);
  GameObject* root = parts.root;
  root->transform()->SetPosition(at);
  root->transform()->SetLocalScale(Vector3(finale.size));

  auto* body = root->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* box = root->AddComponent<BoxCollider>();
  box->SetSize({1.4f, 2.8f, 1.0f});
  box->SetCenter({0, 1.4f, 0});

  auto* animator = parts.figure.figure->AddComponent<Animator>();
  animator->runtimeAnimatorController = BossAnimations::Controller();

  // The rag doll lies back, lifted so that at the end of its flight it rests on the cube's top.
  Transform* doll = parts.ragDoll->transform();
  doll->SetLocalPosition({0, (TrackModels::CubeSize.y + 0.3f) / finale.size, 0});
  doll->SetLocalEulerAngles({-75, 180, 0});
  auto* dollBody = parts.ragDoll->AddComponent<Rigidbody>();
  dollBody->SetUseGravity(false);
  parts.ragDoll->tag = "Boss";
  auto* dollBox = parts.ragDoll->AddComponent<BoxCollider>();
  dollBox->SetSize({1.4f, 2.8f, 1.0f});
  dollBox->SetCenter({0, 1.4f, 0});
  dollBox->SetIsTrigger(true);

  // Boss's Awake reads these: health = mulRate × |mySize| is the level's health.
  auto* boss = root->AddComponent<Boss>();
  boss->mulRate = finale.health / (finale.size * std::sqrt(3.0f));
  boss->damageRate = finale.damageRate;
  boss->ragDollRB = dollBody;
  boss->ragDoll = parts.ragDoll;
  boss->boss = parts.model;

  Transform* fx = ModelNodes::Node(root->transform(), "PunchEffects", {0, 2.0f, -0.6f})->transform();
  boss->punchEffect_Left = EffectPrefabs::Burst(fx, "PunchLeft", Palette::Gold, 18, 7);
  boss->punchEffect_Right = EffectPrefabs::Burst(fx, "PunchRight", Color(1, 0.5f, 0.2f), 18, 7);
  boss->punchEffect_Middle = EffectPrefabs::Burst(fx, "PunchMiddle", Color::white(), 30, 9);
  return boss;
}

}  // namespace

BossFight* BossArenaPrefab::Build(const MaterialLibrary& m, const FinaleData& finale, float groundHeight,
                                  float lastEndPointHeight) {
  const float z = finale.z;
  TrackPrefab::Finish(m, {0, groundHeight, z}, lastEndPointHeight);
  FinaleStagePrefab::Build(m, {0, lastEndPointHeight, z}, StageLength);

  GameObject* arena = GameObject::Create("BossArena");
  arena->transform()->SetPosition({0, lastEndPointHeight, z});
  const float bossZ = z + TrackPrefab::LastEndPointAhead + BossAhead;
  Boss* boss = BuildBoss(m, finale, {0, lastEndPointHeight, bossZ});
  auto* fight = arena->AddComponent<BossFight>();
  fight->boss = boss;

  // The fight camera follows the hero (set when it arrives) and looks at the boss's chest.
  GameObject* look = ModelNodes::Node(boss->transform(), "FightFocus", {0, 1.2f, 0});
  GameObject* camera = GameObject::Create("FightCamera", arena->transform());
  auto* vcam = camera->AddComponent<VirtualCamera>();
  vcam->priority = 20;
  vcam->lookAt = look->transform();
  // Back far enough to see the boss whole beside the hero's hammer (a bigger boss, further back),
  // near enough that the finish gate behind the hero stays out of the picture.
  const float reach = 0.5f + finale.size * 0.25f;
  vcam->followOffset = Vector3(FightCameraX, 11.0f, -9.0f) * reach;
  vcam->damping = 0.4f;
  auto* lock = camera->AddComponent<LockCameraX>();
  lock->m_XPosition = vcam->followOffset.x;  // framed from the arena's middle wherever the hero stopped
  fight->fightCamera = camera;
  camera->SetActive(false);  // the driver makes it live when the hero arrives

  PointsGradePrefab::Build(m, {0, lastEndPointHeight, bossZ + GradeAhead});
  return fight;
}
