/*
 * Moves the hero according to the state in PlayerManager: steering and running forward during
 * Movement, walking to the end point and waiting for the smash tap during Stationary. Each update
 * first finds the ground height, which steering then applies. The camera's pause ends in
 * StartShowCase, which must run before StartSmash accepts a tap. That tap starts the coroutine
 * that builds the hammer, sets the smash animation and sends the hero forward. doneMovingToPoint
 * is shared by both walks and stops them for good once set.
 */
#include "game/player/PlayerController.h"

#include "engine/core/Required.h"
#include "engine/render/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "game/core/Finish.h"
#include "game/core/GameMaster.h"
#include "game/core/InGame.h"
#include "game/finale/StrengthTester.h"
#include "game/player/PlayerManager.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

Vector3 PointerViewport() {
  Camera* camera = Camera::main();
  Vector3 pixels = Input::mousePosition();
  // Viewport units make a drag independent of screen resolution; with no main camera, raw pixels
  // are returned.
  return camera ? camera->ScreenToViewportPoint(pixels) : pixels;
}

Transform* LastEndPoint() {
  Finish* finish = Finish::instance.get();
  GameObject* end = finish ? finish->lastEndPoint.get() : nullptr;
  return end ? end->transform() : nullptr;
}

}  // namespace

void PlayerController::Awake() {
  instance = this;
  forwardForce = Vector3(0, 0, 1);
}

void PlayerController::Start() {
  myCC = GetComponent<CharacterController>();
  gm = engine::Required::Get(GameMaster::instance.get(), "PlayerController", "GameMaster::instance");
}

void PlayerController::Update() {
  CalculateGround();
  PlayerManager* hero = PlayerManager::instance.get();
  if (!hero) return;
  switch (hero->myPCS) {
    case PlayerManager::PlayerControllerState::Movement:
      MobileControlls();
      break;
    case PlayerManager::PlayerControllerState::Stationary:
      MovingToStationaryPoint();
      StartSmash();
      break;
    case PlayerManager::PlayerControllerState::None:
      break;
  }
}

void PlayerController::CalculateGround() {
  RaycastHit hit;
  static const int ground = LayerMask::GetMask({"Ground"});
  // The ray starts 5 units above the hero and is 10 long, so an upright hero finds ground up to 5
  // units below. A miss puts the height at 0.
  if (Physics::Raycast(transform()->position() + Vector3(0, 5, 0), -transform()->up(), hit, 10.0f, ground)) {
    posY = hit.point.y;
    grounded = true;
  } else {
    posY = 0;
    grounded = false;
  }
}

void PlayerController::MobileControlls() {
  Transform* t = transform();
  // Restarting at the press keeps the first drag step from being measured from where the last drag
  // ended.
  if (Input::GetMouseButtonDown(0)) startPos = PointerViewport();
  // The keys and a pad steer as a drag would: full deflection counts as the largest drag a frame
  // takes, so neither steers faster than a finger can. A held pointer goes first.
  const float axis = Input::GetAxis("Horizontal");
  const bool dragging = Input::GetMouseButton(0);
  if (dragging || axis != 0) {
    float d = 0;
    if (dragging) {
      endPos = PointerViewport();
      d = Mathf::Clamp(endPos.x - startPos.x, min, max);
      // Moving the start along makes d the movement since the last frame, not since the press.
      startPos = endPos;
    } else {
      d = Mathf::Clamp(axis * max, min, max);
    }
    Vector3 p = t->position();
    p.x += d * speed * Time::smoothDeltaTime;
    t->SetPosition(p);
    // The turn grows with the drag: 0.05 gives 90 degrees and 0.025 gives 45. A pointer held still
    // gives 0 and turns the hero straight ahead.
    Quaternion target = d != 0 ? Rotation::Euler(0, d / 0.05f * 45.0f * 2.0f, 0) : Rotation::Identity();
    t->SetRotation(Rotation::RotateTowards(t->rotation(), target, 1000.0f * Time::deltaTime));
  }
  Vector3 p = t->position();
  // Runs without input too, so the hero stays within 7.5 units of the centre and on the ground
  // height found this frame.
  p.x = Mathf::Clamp(p.x, -7.5f, 7.5f);
  p.y = posY;
  t->SetPosition(p);
  MoveForward();
}

void PlayerController::MoveForward() {
  if (doneMovingToPoint) return;
  Transform* end = LastEndPoint();
  if (!end) return;
  Vector3 p = transform()->position();
  float bonus = gm ? gm->m_SpeedBonus : 1.0f;
  float rate = gm ? gm->m_SpeedRateByLevel : 1.0f;
  // The goal keeps the hero's own x and y, so only z advances, and MoveTowards can't overshoot the
  // end point. A bonus of 0.5, as on lava, halves the step.
  transform()->SetPosition(
      Vectors::MoveTowards(p, Vector3(p.x, p.y, end->position().z), forwardSpeed * bonus * rate * Time::deltaTime));
}

void PlayerController::MovingToStationaryPoint() {
  if (doneMovingToPoint) return;
  Transform* end = LastEndPoint();
  if (!end) return;
  Vector3 p = transform()->position();
  // This distance includes height, while the walk below keeps y as it is, so a height gap to the
  // end point uses up part of the 3.3 units.
  if (glm::distance(p, end->position()) < 3.3f) {
    doneMovingToPoint = true;
    return;
  }
  Vector3 goal(end->position().x, p.y, end->position().z);
  transform()->SetPosition(Vectors::MoveTowards(p, goal, 10.0f * Time::deltaTime));
  transform()->SetRotation(
      Rotation::RotateTowards(transform()->rotation(), Rotation::Identity(), 1000.0f * Time::deltaTime));
}

void PlayerController::StartSmash() {
  // isOver lets a single tap through; later ones can't start the sequence again.
  if (!isReadyToSmash || !Input::GetMouseButtonDown(0) || isOver) return;
  isOver = true;
  // Ends the walk even if the tap came before arrival, so it doesn't compete with the tween that
  // later moves the hero.
  doneMovingToPoint = true;
  punchNow = false;
  PunchesCount = 0;
  if (StrengthTester* tester = StrengthTester::instance.get()) tester->StopPointer();
  StartCoroutine(ShowCaseAbsorbHammer());
}

void PlayerController::StartShowCase() {
  isReadyToSmash = true;
  if (StrengthTester* tester = StrengthTester::instance.get()) tester->ShowCanvas(true);
}

Coroutine PlayerController::ShowCaseAbsorbHammer() {
  if (GameObject* absorb = m_ObjectAbsorb.get()) absorb->SetActive(true);
  if (StrengthTester* tester = StrengthTester::instance.get()) tester->m_StartShowcase = true;
  // Waits until the hammer sequence has finished; without an InGame only the half second below
  // passes.
  if (InGame* hud = InGame::instance.get()) co_await StartCoroutine(hud->CreateHammer());
  co_await WaitForSeconds{0.5f};
  // Looked up again because the tester may have gone during the waits.
  StrengthTester* tester = StrengthTester::instance.get();
  if (tester) tester->m_StartShowcase = false;
  if (UIManager* ui = UIManager::instance.get())
    if (GameObject* hud = ui->ingameObj.get()) hud->SetActive(false);
  if (GameObject* absorb = m_ObjectAbsorb.get()) absorb->SetActive(false);
  if (tester) tester->m_StartNhay = true;
  if (PlayerManager* hero = PlayerManager::instance.get()) hero->myPAS = PlayerManager::PlayerAnimationState::Smash;
  Vector3 p = transform()->position();
  // Carries the hero 50 units along z in two seconds, after the tester's delay or at once if there
  // is no tester.
  transform()->DOMove(Vector3(p.x, p.y, p.z + 50.0f), 2.0f).SetDelay(tester ? tester->delayStartAnim : 0.0f);
}
