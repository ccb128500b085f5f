/*
 * Prepares and opens a two-leaf gate, or keeps a single leaf swinging. Start either begins the
 * endless swing or makes the leaf colliders triggers and keeps them in oc1 and oc2 for D_Rotate to
 * switch off.
 */
#include "game/level/Obstacle_D.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// The leaf's mesh collider made a trigger, or null when the leaf or its collider is missing.
MeshCollider* LeafTrigger(Transform* leaf) {
  MeshCollider* collider = leaf ? leaf->GetComponent<MeshCollider>() : nullptr;
  if (collider) collider->SetIsTrigger(true);
  return collider;
}

}  // namespace

void Obstacle_D::Start() {
  if (otherCollider) {
    if (ob1)
      ob1->DORotate(Vector3(0, 0, -90), 2.0f).SetEase(Ease::Flash).SetLoops(-1, LoopType::Yoyo);
    else
      Log::Error("Obstacle_D on '" + gameObject()->name + "' has no ob1 to swing");
    return;
  }
  oc1 = LeafTrigger(ob1);
  oc2 = LeafTrigger(ob2);
  if (!oc1 || !oc2)
    Log::Error("Obstacle_D on '" + gameObject()->name + "' is missing a leaf or a leaf's mesh collider");
}

void Obstacle_D::D_Rotate() {
  // The leaves turn opposite ways, and each part is checked on its own, so a missing leaf does not
  // keep the other one shut.
  if (ob1) ob1->DORotate(Vector3(0, 0, 90), 0.7f).SetEase(Ease::Flash);
  if (ob2) ob2->DORotate(Vector3(0, 0, -90), 0.7f).SetEase(Ease::Flash);
  // Off at once, while the leaves still have their 0.7 second turn ahead.
  if (oc1) oc1->SetEnabled(false);
  if (oc2) oc2->SetEnabled(false);
  if (!ob1 || !ob2 || !oc1 || !oc2)
    Log::Error("Obstacle_D on '" + gameObject()->name + "' opened with a leaf or a leaf's collider missing");
}
