#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/CharacterController.h"

class GameMaster;

// Runs the hero along the track, steers it by the player's drag, keeps it on the ground, walks it to
// its finale place and starts the smash when the player taps there.
class PlayerController : public engine::Behaviour {
 public:
  static inline engine::Ref<PlayerController> instance;

  bool punchNow = false;
  int PunchesCount = 0;
  bool doneMovingToPoint = false;
  bool isHackSpeed = false;
  engine::Ref<engine::GameObject> m_ObjectAbsorb;
  bool grounded = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void StartShowCase();
  engine::Coroutine ShowCaseAbsorbHammer();

  float groundHeight() const { return posY; }
  bool readyToSmash() const { return isReadyToSmash; }
  // The steering's feel, as a player learns it: sideways units per viewport width dragged per
  // second, the largest drag one frame counts, and the running speed.
  float dragSpeed() const { return speed; }
  float dragLimit() const { return max; }
  float runSpeed() const { return forwardSpeed; }

 private:
  void CalculateGround();
  void MobileControlls();
  void MoveForward();
  void MovingToStationaryPoint();
  void StartSmash();

  float speed = 4000;
  engine::Vector3 forwardForce{0, 0, 1};
  float x = 0;
  float forwardSpeed = 30;
  engine::Ref<engine::CharacterController> myCC;
  engine::Ref<GameMaster> gm;
  engine::Vector3 startPos{0, 0, 0}, endPos{0, 0, 0};
  float posY = 0;
  float min = -0.012f, max = 0.012f;
  bool isReadyToSmash = false;
  bool isOver = false;
  bool stop = false;
};
