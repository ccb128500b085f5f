#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Types.h"

class CameraShake;
class GameMaster;

// Follows the hero from behind and above, rises and drops for marked stretches, pulls back as the
// hammer grows, measures the run's progress, and hands over to the finale at the end of the track.
class CameraFollow : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kCameraShake = "CameraShake";

  static inline engine::Ref<CameraFollow> instance;

  engine::Ref<engine::Transform> stationaryObj;
  engine::Ref<engine::Transform> endObj;
  engine::Vector3 offset{0, 0, 0};
  engine::Ref<engine::GameObject> target;
  bool StopFollowing = false;
  engine::Ref<CameraShake> cameraShake;
  float ratio = 0;
  engine::Ref<engine::ParticleSystem> m_WindFX;
  float zoomOutY = 0;

  CameraFollow();
  void Awake() override;
  void Start() override;
  // After every other per-frame update, so it sees the hero's final position for the frame.
  void LateUpdate() override;

  void UpdateCameraY(const engine::Vector3& scale);
  void RaiseCamera();
  void DeepCamera();
  void ToStationaryPoint();
  void ToEndPoint();
  void LastMovement() {}
  void CompletingStationary_Movement();

  friend struct TestAccess;  // tests read the private state below

 private:
  engine::Coroutine CameraShakeRoutine();

  float speed = 4;
  engine::Ref<GameMaster> gm;
  float totalDistance = 0;
  float distance = 0;
  float bonusY = 0;
};
