#include "game/level/Bricks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

using namespace engine;

void Bricks::OnTriggerEnter(Collider* other) {
  if (other->gameObject()->name != "myCollider") return;
  int missing = 0;
  for (const Ref<Rigidbody>& brick : brickss) {
    if (brick)
      brick->SetIsKinematic(false);
    else
      ++missing;
  }
  if (missing > 0)
    Log::Error("Bricks on '" + gameObject()->name + "' broke with " + std::to_string(missing) +
               " missing bricks");
}

void Bricks::Update() {
  // A wall breaks all at once (here or by the hero's own contact), so one brick tells whether it
  // has; a standing wall costs one look per frame.
  if (!loose_) {
    for (const Ref<Rigidbody>& brick : brickss)
      if (brick) {
        loose_ = !brick->isKinematic();
        break;
      }
    if (!loose_) return;
  }
  if (gone_ == brickss.size()) return;
  const Camera* camera = Camera::main();
  const Vector3 eye = camera ? camera->transform()->position() : Vector3(0);
  const Vector3 ahead = camera ? camera->transform()->forward() : Vector3(0);
  const float floor = transform()->position().y - kGoneBelowWall;
  for (const Ref<Rigidbody>& brick : brickss) {
    // A brick still held in the wall stays, however far away: only loose ones can leave.
    if (!brick || brick->isKinematic()) continue;
    GameObject* object = brick->gameObject();
    if (!object->activeSelf()) continue;
    const Vector3 at = brick->transform()->position();
    if (at.y < floor || (camera && glm::dot(at - eye, ahead) < -kGoneBehindCamera)) {
      object->SetActive(false);
      ++gone_;
    }
  }
}
