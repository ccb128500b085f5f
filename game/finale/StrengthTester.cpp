/*
 * Runs the strength test from the swinging pointer to the end screen. StopPointer turns the
 * pointer's position and the hammer count into strengthPoint, the smash tier and the tester's
 * place on the track; it must come before StartTest, whose climb and counter read strengthPoint.
 * Update meanwhile moves the camera according to the mode flags and sets the time scale. The climb
 * ends by its own tween or at the bell through StopQuaTa, and both ways meet in onComplete.
 */
#include "game/finale/StrengthTester.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Required.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/tween/DOTween.h"
#include "game/ads/MaxMediationManager.h"
#include "game/core/GameEssentials.h"
#include "game/core/GameMaster.h"
#include "game/core/InGame.h"
#include "game/finale/ButtonTrigger.h"
#include "game/player/CameraFollow.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerManager.h"
#include "game/ui/SoundHapticManager.h"

using namespace engine;

namespace {

// Floats in the log as the shortest text that reads back the same: 47.25, not 47.250000.
std::string Number(float value) {
  char text[32];
  // to_chars writes no terminating zero, so the returned end pointer marks where the text stops.
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Covers a share of the remaining distance, so repeated calls slow down near the goal; the clamp
// stops a long frame from overshooting.
void MoveTowardsFraction(Transform* moved, const Vector3& goal, float fraction) {
  moved->SetPosition(Vectors::Lerp(moved->position(), goal, Mathf::Clamp01(fraction)));
}

// Turns `moved` about the vertical axis through `pivot` (positive degrees turn anticlockwise seen
// from above, as the axis (0, -1, 0) does).
void RotateAround(Transform* moved, const Vector3& pivot, const Vector3& axis, float degrees) {
  const Quaternion turn = Rotation::AngleAxis(degrees, axis);
  // Position and rotation take the same turn, so the moved object keeps its distance from the
  // pivot and its view of it.
  moved->SetPositionAndRotation(pivot + turn * (moved->position() - pivot), turn * moved->rotation());
}

}  // namespace

StrengthTester::StrengthTester() {
  RegisterCoroutine(kStartTestt, [this] { return StartTestt(); });
  RegisterCoroutine(kComplete, [this] { return complete(); });
}

void StrengthTester::Awake() { instance = this; }

void StrengthTester::Start() {
  gm = engine::Required::Get(GameMaster::instance.get(), "StrengthTester", "GameMaster::instance");
  // The endless swing between the starting x and 280 takes a second each way and runs until
  // StopPointer kills it.
  if (Transform* pointer = m_pointer.get())
    pointer->DOLocalMove(Vector3(280, 0, 0), 1.0f).SetLoops(-1, LoopType::Yoyo).SetEase(type);
  CameraFollow* camera = CameraFollow::instance.get();
  if (camera && camera->cameraShake) m_Camera = camera->cameraShake->transform();
}

void StrengthTester::Update() {
  // Developer key: the level again from the start.
  if (Application::developerKeys && Input::GetKeyDown(KeyCode::R)) SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);

  const float dt = Time::deltaTime;
  Transform* camera = m_Camera.get();
  PlayerManager* hero = PlayerManager::instance.get();
  CameraFollow* follow = CameraFollow::instance.get();
  const float zoomOutY = follow ? follow->zoomOutY : 0.0f;

  if (m_StartDap && camera) {
    if (GameObject* focus = m_FocusCamera.get())
      MoveTowardsFraction(camera, focus->transform()->position(), speedFocus * dt);
    if (Transform* target = m_Target.get()) camera->LookAt(target->position());
    // Rising or resting bodies are left alone; a downward speed of 0.1 is enough to freeze the
    // height.
    if (Rigidbody* body = m_Rigid.get(); body && body->velocity().y <= -0.1f)
      body->SetConstraints(RigidbodyConstraints::FreezePositionY);
  }
  // At 50 degrees per second a full orbit takes 7.2 s.
  if (m_StartShowcase && camera && hero)
    RotateAround(camera, hero->transform()->position(), Vector3(0, -1, 0), 50.0f * dt);
  if (m_StartNhay) {
    // dt is scaled game time, so inside the window the countdown itself runs ten times slower,
    // which stretches its 0.05 s. With fromNhay at 1.6 the window opens 1.6 s of game time after
    // the mode starts.
    fromNhay -= dt;
    // The slow-motion moment: 0.05 s of game time, about half a second of real time.
    Time::timeScale = (fromNhay >= -0.05f && fromNhay <= 0.0f) ? 0.1f : 1.0f;
    if (camera && hero) {
      if (Transform* move = hero->m_FocusMove.get())
        MoveTowardsFraction(camera, move->position() + Vector3(0, 2 * zoomOutY, -2 * zoomOutY),
                            speedFocus * dt);
      // Aimed after the move, so the view is worked out from this frame's position.
      if (Transform* look = hero->m_FocusLook.get()) camera->LookAt(look->position());
    }
  }
  // StartTestt clears m_StartNhay, after which the block above no longer restores the scale;
  // without this line a hit during the slow moment would leave the game slow.
  if (m_StartDap) Time::timeScale = 1;
  if (Text* counter = m_TextTotalScore.get()) {
    counter->text = m_StartDap ? PaddedScore(score) : "0";
    // The counter is shown in hit mode only; before it, its "0" would sit over the run's HUD.
    if (GameObject* shown = counter->gameObject(); shown->activeSelf() != m_StartDap) shown->SetActive(m_StartDap);
  }
}

// Fills up to four digits: 7 becomes 0007, 450 becomes 0450, and 7200 or longer stays as it is.
std::string StrengthTester::PaddedScore(int value) {
  if (value < 10) return "000" + std::to_string(value);
  if (value < 100) return "00" + std::to_string(value);
  if (value < 1000) return "0" + std::to_string(value);
  return std::to_string(value);
}

void StrengthTester::ShowCanvas(bool show) {
  if (GameObject* canvas = strengthBar.get()) canvas->SetActive(show);
}

void StrengthTester::ShowBar(bool show) {
  if (GameObject* b = bar.get()) b->SetActive(show);
}

// Scores the pointer's distance from x = 0, the same on both sides. The limits are inclusive, so
// 40 is still the best band and 150 the middle one; a missing pointer counts as distance 0. The
// grade only selects the sound.
float StrengthTester::GetStrength() {
  const float d = m_pointer ? std::fabs(m_pointer->localPosition().x) : 0.0f;
  float strength;
  int grade;
  if (d <= 40) {
    Log::Info("Perfect");
    strength = Random::Range(45.1f, 51.1f);
    grade = 0;
  } else if (d <= 150) {
    Log::Info("Greate");
    strength = Random::Range(35.1f, 41.1f);
    grade = 1;
  } else {
    Log::Info("Bad");
    strength = Random::Range(25.1f, 31.1f);
    grade = 2;
  }
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayFinishBar(grade);
  return strength;
}

void StrengthTester::StopPointer() {
  GameMaster* master = GameMaster::instance.get();
  // FinaleFraming reads this flag as the tap and lets go of the camera node.
  if (master) master->isGameOver = true;
  // Stopped before GetStrength reads it, so the score matches the place where the pointer comes to
  // rest.
  if (Transform* pointer = m_pointer.get()) DOTween::Kill(pointer);
  const float barScore = GetStrength();
  const int partners = master ? master->partnersCount : 0;
  // Partners beyond 25 add nothing to the score, though the log shows the full number.
  const int hammer = std::clamp(partners, 0, 25);
  // The bar score loses its fraction first: without a GameMaster, 47.25 and 30 partners make 47 +
  // 25 = 72.
  const float total = std::trunc(master ? master->CalculateScore(static_cast<int>(barScore), hammer)
                                        : static_cast<float>(static_cast<int>(barScore) + hammer));
  strengthPoint = total;
  Log::Info("point bar = " + Number(barScore) + ", hammer = " + std::to_string(partners) +
            ", total = " + Number(total));
  // This is the same height CalculateSmash later sends the weight to, so the two formulas must
  // change together. A total of 72 with fixedPoint 0 gives 14.4, the top tier.
  const SmashTier tier = TierOf(strengthPoint / 5.0f + static_cast<float>(fixedPoint));
  smashAnim = tier.smashAnim;
  customZ = tier.customZ;
  fromNhay = tier.fromNhay;
  delayStartAnim = tier.delayStartAnim;
  if (tier.perfectFinish)
    if (PlayerManager* hero = PlayerManager::instance.get()) hero->PerfectFinish();
  // Comes after the tier is stored, because the placement adds customZ.
  CalculateHitPos();
}

// With fixedPoint 0, a total of 50 gives height 10 and the lowest tier, 51 gives 10.2 and the
// middle one, and 65 gives 13 and the top one.
StrengthTester::SmashTier StrengthTester::TierOf(float h) {
  if (h <= 10) return {"Smash1", 0.5f, 1, 0, false};
  // Heights strictly between 12 and 13 (totals 61 to 64 with fixedPoint 0) fall between the tiers;
  // they take the middle one, the smash their total is closest to.
  if (h < 13) return {"Smash", 3, 1.6f, 0, false};
  return {"Smash2", -9, 3, 1.875f, true};
}

// Shifts the whole tester along z by the gap between the button and its wanted place, 50 + 6r
// ahead of the hero, plus customZ. With zoomOutY 2 (r = 1), the hero at 100, the button at 170 and
// customZ 3, the shift is -(170 - 156) + 3 = -11. Without a hero or a button the tester stays put.
void StrengthTester::CalculateHitPos() {
  CameraFollow* camera = CameraFollow::instance.get();
  const float r = (camera ? camera->zoomOutY : 0.0f) * 0.5f;
  Log::Info("ratio = " + Number(r));
  GameMaster* master = gm ? gm.get() : GameMaster::instance.get();
  PlayerManager* hero =
      master && master->playerManager ? master->playerManager.get() : PlayerManager::instance.get();
  ButtonTrigger* button = m_Trigger.get();
  if (!hero || !button) return;
  const float buttonZ = button->transform()->position().z;
  const float heroZ = hero->transform()->position().z;
  Vector3 p = transform()->position();
  p.z = p.z - (buttonZ - (heroZ + 50.0f + 6.0f * r)) + customZ;
  transform()->SetPosition(p);
}

// Nothing here refuses a second start; ButtonTrigger's isOver keeps it to one.
void StrengthTester::StartTest() { StartCoroutine(StartTestt()); }

Coroutine StrengthTester::StartTestt() {
  Log::Info("strengthPoint " + Number(strengthPoint));
  m_StartDap = true;
  m_StartNhay = false;
  // Update is already in hit mode during this wait, so the camera is on its way before the weight
  // rises.
  co_await WaitForSeconds{0.5f};
  CalculateSmash();
}

void StrengthTester::CalculateSmash() {
  // The counter runs to about a hundred times the total: 72 ends between 7190 and 7220.
  const int end = static_cast<int>(Random::Range(strengthPoint * 100 - 10, strengthPoint * 100 + 20));
  // No target: stopping the weight at the bell leaves the count running to its end.
  DOTween::To([this] { return score; }, [this](int v) { score = v; }, end, 2.5f).SetEase(Ease::InOutCirc);
  Log::Info("Final strength = " + Number(strengthPoint / 5));
  if (Transform* weight = m_Target.get()) {
    const Vector3 at = weight->localPosition();
    // The callback holds a Ref and tests it, so a tween that finishes after the tester is gone
    // does nothing.
    Ref<StrengthTester> self = this;
    // Takes the same 2.5 s as the count, so an uninterrupted climb and its number finish together.
    weight->DOLocalMove(Vector3(at.x, strengthPoint / 5 + static_cast<float>(fixedPoint), at.z), 2.5f)
        .SetEase(typee)
        .OnComplete([self] {
          if (self) self->onComplete();
        });
  }
}

void StrengthTester::StopQuaTa() {
  // Killed first, so the weight stays at the bell instead of climbing on to its target height.
  if (Transform* weight = m_Target.get()) DOTween::Kill(weight);
  if (GameObject* ring = ringBellObject.get()) ring->SetActive(true);
  onComplete();
}

void StrengthTester::onComplete() {
  // The tween's end and the bell can both arrive here; over lets the first one finish the level.
  if (over) return;
  StartCoroutine(complete());
}

Coroutine StrengthTester::complete() {
  // Set ahead of the first wait, so a second finish arriving during the pauses is turned away.
  over = true;
  if (GameMaster* master = GameMaster::instance.get())
    master->ActivateConfetti(m_Target ? m_Target->position() : transform()->position());
  // The two waits put the interstitial one second after the confetti and the end screen a second
  // later; a missing ad manager does not hold up the end screen.
  co_await WaitForSeconds{1.0f};
  if (MaxMediationManager* ads = MaxMediationManager::instance.get()) ads->ShowInterstitial();
  co_await WaitForSeconds{1.0f};
  if (InGame* hud = InGame::instance.get()) hud->ReachEndGame();
}

void StrengthTester::ActivateConfetti() {
  if (ParticleSystem* left = leftSparyConfetti.get()) left->Play();
  if (ParticleSystem* right = rightSparyConfetti.get()) right->Play();
}
