#include "game/scenes/CameraRigPrefab.h"

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"
#include "engine/vcam/CameraBrain.h"
#include "game/scenes/EffectPrefabs.h"
#include "game/player/CameraFollow.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerManager.h"
#include "game/ui/HammerSkin.h"

using namespace engine;

GameObject* CameraRigPrefab::Build(GameObject* target, const Vector3& offset) {
  const Vector3 aim = target ? target->transform()->position() : Vector3(0);
  GameObject* rig = GameObject::Create("CameraRig");
  rig->transform()->SetPosition(aim + offset);
  // Looking at the hero from the first frame; the follow keeps it so.
  rig->transform()->SetRotation(Rotation::LookRotation(-offset, Vector3(0, 1, 0)));
  auto* follow = rig->AddComponent<CameraFollow>();
  follow->target = target;
  // The pull-back of the hero's size from the start (twice its hand hammer's scale), as every later
  // resize sets it: the strength tester reads the hammer's size from it.
  if (PlayerManager* hero = target ? target->GetComponent<PlayerManager>() : nullptr)
    if (HammerSkin* hand = hero->HammerHand.get()) follow->UpdateCameraY(hand->transform()->localScale());
  // The brain places the rig whenever a virtual camera is live (the boss fight's); the shake node
  // under the rig still shakes it. With none live the follow has the rig to itself.
  rig->AddComponent<CameraBrain>();

  GameObject* node = GameObject::Create("Main Camera", rig->transform());
  node->tag = "MainCamera";
  node->AddComponent<Camera>();
  auto* shake = node->AddComponent<CameraShake>();
  shake->camTransform = node->transform();
  shake->SetEnabled(false);  // the shake sequence switches it on for a fifth of a second
  follow->cameraShake = shake;

  // Streaks rushing past the lens while the hero runs at the power-up's speed.
  Transform* windAt = GameObject::Create("Wind", node->transform())->transform();
  windAt->SetLocalPosition({0, 0, 14});
  windAt->SetLocalEulerAngles({0, 180, 0});
  follow->m_WindFX = EffectPrefabs::Stream(windAt, "WindFX", Color(1, 1, 1, 0.7f), 40, 30, 0.12f, 0.45f);

  GameObject* end = GameObject::Create("CameraEndPose");
  end->transform()->SetPosition(rig->transform()->position());
  end->transform()->SetEulerAngles(EndPoseEuler);
  follow->endObj = end->transform();
  GameObject* stationary = GameObject::Create("CameraStationaryPose");
  stationary->transform()->SetPosition(aim);
  follow->stationaryObj = stationary->transform();
  return rig;
}
