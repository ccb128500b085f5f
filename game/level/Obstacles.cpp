/*
 * Makes the obstacle's collider a trigger, then starts one endless tween on obj, chosen by dir and
 * rotateNow together.
 */
#include "game/level/Obstacles.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"

using namespace engine;

void Obstacles::Start() {
  // The hero's contact handling only sees triggers.
  if (Collider* collider = GetComponentInChildren<Collider>())
    collider->SetIsTrigger(true);
  else
    Log::Error("Obstacles on '" + gameObject()->name + "' has no collider to make a trigger");

  const bool slides = !rotateNow && dir == "x";
  const bool turns = rotateNow && dir == "y";
  // Other pairs, such as "x" with rotateNow set, leave obj still without an error.
  if (!slides && !turns) return;
  if (!obj) {
    Log::Error("Obstacles on '" + gameObject()->name + "' has no obj to move");
    return;
  }
  // Yoyo runs to x = 8.5 and back; Incremental adds 7 degrees each half second, 14 a second,
  // instead of starting over.
  if (slides)
    obj->DOMoveX(8.5f, 2.0f).SetEase(Ease::Flash).SetLoops(-1, LoopType::Yoyo);
  else
    obj->DORotate(Vector3(0, 7, 0), 0.5f).SetEase(Ease::Flash).SetLoops(-1, LoopType::Incremental);
}
