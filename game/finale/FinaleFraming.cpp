/*
 * Keeps the finale's camera in proportion to the hammer. Once the follow camera has stopped,
 * LateUpdate places the focus points a single time, then eases the camera node to the walk pose
 * each frame until the tap or one of the tester's modes takes the camera over.
 */
#include "game/finale/FinaleFraming.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "game/core/GameMaster.h"
#include "game/finale/StrengthTester.h"
#include "game/player/CameraFollow.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerManager.h"
#include "game/ui/HammerSkin.h"

using namespace engine;

void FinaleFraming::Awake() { tester_ = gameObject()->GetComponent<StrengthTester>(); }

float FinaleFraming::HammerSize() {
  PlayerManager* hero = PlayerManager::instance.get();
  HammerSkin* hand = hero ? hero->HammerHand.get() : nullptr;
  // The floor keeps the size positive: at zero the offsets would collapse onto the hero and leave
  // no direction to look in. Without a hand hammer the size counts as 1.
  return hand ? std::max(hand->transform()->localScale().x, 0.01f) : 1.0f;
}

void FinaleFraming::LateUpdate() {
  CameraFollow* follow = CameraFollow::instance.get();
  if (!follow || !follow->StopFollowing || !tester_) return;
  const float size = HammerSize();
  if (!placed_) PlaceFocusPoints(size);
  GameMaster* master = GameMaster::instance.get();
  const bool tapped = master && master->isGameOver;
  // The tester's Update moves this same node in these modes, so easing on would pull it two ways.
  if (tapped || tester_->m_StartShowcase || tester_->m_StartNhay || tester_->m_StartDap) return;
  EaseToWalkPose(size);
}

void FinaleFraming::PlaceFocusPoints(float size) {
  placed_ = true;
  if (PlayerManager* hero = PlayerManager::instance.get()) {
    if (Transform* move = hero->m_FocusMove.get()) move->SetLocalPosition(focusMove * size);
    if (Transform* look = hero->m_FocusLook.get()) look->SetLocalPosition(focusLook * size);
  }
  if (GameObject* focus = tester_->m_FocusCamera.get())
    focus->transform()->SetLocalPosition(FlightCamera(size));
}

// The camera node rides on the follow rig; its pose is eased in the rig's frame, so whichever of the
// two moves first in a frame the node reaches the same place.
void FinaleFraming::EaseToWalkPose(float size) {
  CameraFollow* follow = CameraFollow::instance.get();
  PlayerManager* hero = PlayerManager::instance.get();
  CameraShake* shake = follow->cameraShake.get();
  if (!hero || !shake) return;
  Transform* node = shake->transform();
  Transform* rig = node->parent();
  if (!rig) return;
  const Vector3 at = hero->transform()->position();
  // At size 2 the camera goes 20 above and 28 behind the hero, aimed at a point 10 above the
  // hero's position.
  const Vector3 position = at + walkCamera * size;
  const Quaternion rotation = Rotation::LookRotation(at + walkLook * size - position, Vectors::up);
  const Quaternion rigRotation = rig->rotation();
  const Vector3 local = rig->InverseTransformPoint(position);
  const Quaternion localRotation = glm::inverse(rigRotation) * rotation;
  // At 60 frames per second each step covers about 0.083 of what remains; a frame longer than 0.2
  // s is held at 1, which lands on the pose without overshooting.
  const float t = std::clamp(approach * Time::deltaTime, 0.0f, 1.0f);
  node->SetLocalPosition(Vectors::Lerp(node->localPosition(), local, t));
  node->SetLocalRotation(Rotation::Slerp(node->localRotation(), localRotation, t));
}
