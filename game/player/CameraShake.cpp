/*
 * Jolts a node around a rest position that OnEnable saves and OnDisable restores, while Update
 * counts the duration down.
 */
#include "game/player/CameraShake.h"

#include "engine/core/Time.h"
#include "engine/platform/Random.h"

using namespace engine;

void CameraShake::Awake() {
  if (!camTransform) camTransform = transform();
}

void CameraShake::OnEnable() {
  if (camTransform) originalPos = camTransform->localPosition();
}

void CameraShake::OnDisable() {
  if (camTransform) camTransform->SetLocalPosition(originalPos);
}

void CameraShake::Update() {
  if (!camTransform) return;
  if (shakeDuration > 0) {
    // Offsets start from the saved rest position, not the current one, so successive jolts don't
    // add up.
    camTransform->SetLocalPosition(originalPos + Random::insideUnitSphere() * shakeAmount);
    shakeDuration -= Time::deltaTime * decreaseFactor;
  } else {
    shakeDuration = 0;
    camTransform->SetLocalPosition(originalPos);
  }
}
