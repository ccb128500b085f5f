#include "game/level/Bricks.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"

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
