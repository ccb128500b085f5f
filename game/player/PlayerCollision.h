#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class CameraFollow;
class GameMaster;
class InGame;
class PlayerManager;
class UIManager;

// The hero's contact handling: what each tagged trigger means when the hero touches it.
class PlayerCollision : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kGettingDefault = "GettingDefault";

  static inline engine::Ref<PlayerCollision> instance;

  PlayerCollision();
  void Awake() override { instance = this; }
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void GettingDefault();

  bool isOnLava() const { return onLava; }

 private:
  void TouchPartner(engine::Collider* other);
  void TouchBricks(engine::Collider* other);
  void TouchColorPoint(engine::Collider* other);
  void Die(engine::Collider* other);
  void FailLevel();

  float timeLimit = 0.5f;
  bool onLava = false;
  engine::Ref<InGame> inGame;
  engine::Ref<GameMaster> gm;
  engine::Ref<::UIManager> UIManager;
  engine::Ref<PlayerManager> playerManager;
  engine::Ref<CameraFollow> cameraFollow;
  bool isDone = false;
  float timeTrigger = 0;
};
