/*
 * Eases the camera each frame toward a spot built from the starting offset, the raise amount and
 * the hero's size, then turns it to look at the hero. Awake takes the offset and Start the full
 * distance to the last end point, which the progress ratio divides by. At the stop point,
 * ToStationaryPoint runs a one-second tween whose completion starts the player controller's
 * showcase. The shake is registered by name, so other components can start it with a string.
 */
#include "game/player/CameraFollow.h"

#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/tween/DOTween.h"
#include "game/core/Finish.h"
#include "game/core/GameMaster.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

using namespace engine;

CameraFollow::CameraFollow() {
  RegisterCoroutine(kCameraShake, [this] { return CameraShakeRoutine(); });
}

void CameraFollow::Awake() {
  instance = this;
  if (target) offset = target->transform()->position() - transform()->position();
}

static GameObject* LastEndPoint() {
  Finish* finish = Finish::instance.get();
  return finish ? finish->lastEndPoint.get() : nullptr;
}

void CameraFollow::Start() {
  ratio = 0;
  gm = engine::Required::Get(GameMaster::instance.get(), "CameraFollow", "GameMaster::instance");
  GameObject* end = LastEndPoint();
  if (target && end) totalDistance = glm::distance(target->transform()->position(), end->transform()->position());
}

void CameraFollow::LateUpdate() {
  if (!target) return;
  Vector3 p = target->transform()->position();
  // The offset is target minus camera, so subtracting it gives the camera's place. A hero scale of
  // 1.5 makes zoomOutY 3: three units higher and three further back.
  Vector3 desired(p.x - offset.x + bonusY, p.y - offset.y + bonusY + zoomOutY, p.z - offset.z - zoomOutY);
  Vector3 position = Vectors::Lerp(transform()->position(), desired, Mathf::Clamp01(speed * Time::smoothDeltaTime));
  transform()->SetPosition(position);
  Quaternion look = Rotation::LookRotation(p - position, Vectors::up);
  transform()->SetRotation(Rotation::Slerp(transform()->rotation(), look, 10.0f * Time::deltaTime));
  if (GameObject* end = LastEndPoint()) {
    distance = glm::distance(p, end->transform()->position());
    // With a total of 200 and 50 left, the ratio is 0.75. It stays 0 when Start had no end point
    // to measure.
    ratio = totalDistance > 0 ? 1.0f - distance / totalDistance : 0.0f;
  }
}

void CameraFollow::UpdateCameraY(const Vector3& scale) { zoomOutY = 2.0f * scale.x; }

void CameraFollow::RaiseCamera() {
  DOTween::To(this, [this] { return bonusY; }, [this](float v) { bonusY = v; }, 10.0f, 1.0f)
      .SetEase(Ease::InOutCubic);
}

void CameraFollow::DeepCamera() {
  DOTween::To(this, [this] { return bonusY; }, [this](float v) { bonusY = v; }, 0.0f, 1.0f)
      .SetEase(Ease::InOutCubic);
}

void CameraFollow::ToStationaryPoint() {
  // Only the first call starts the pause; a repeat would otherwise run the showcase start again.
  if (!StopFollowing) {
    // A rotation to where it already is: a one-second pause before the showcase starts.
    transform()->DORotate(transform()->eulerAngles(), 1.0f).SetEase(Ease::Flash).OnComplete([this] {
      CompletingStationary_Movement();
    });
  }
  StopFollowing = true;
  if (PlayerManager* hero = PlayerManager::instance.get()) hero->ShowRealHammer();
}

void CameraFollow::ToEndPoint() {
  DOTween::Kill(gameObject());
  DOTween::Kill(transform(), true);
  if (StopFollowing && endObj)
    transform()->DORotate(endObj->eulerAngles(), 2.0f).SetEase(Ease::Flash).OnComplete([this] { LastMovement(); });
  // At 60 frames a second, 75 / 60 clamps to 1 in LateUpdate, so the camera lands on its wanted
  // spot at once; a speed of 4 closes about 7% of the gap.
  speed = 75;
}

void CameraFollow::CompletingStationary_Movement() {
  if (PlayerController* controller = PlayerController::instance.get()) controller->StartShowCase();
}

Coroutine CameraFollow::CameraShakeRoutine() {
  CameraShake* shake = cameraShake.get();
  if (!shake) co_return;
  shake->shakeDuration = 0.2f;
  shake->SetEnabled(true);
  co_await WaitForSeconds{0.2f};
  // Fetched again because the component may have been destroyed during the wait.
  if (CameraShake* s = cameraShake.get()) s->SetEnabled(false);
}
