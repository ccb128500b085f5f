#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"

class ButtonTrigger;
class GameMaster;

// The fairground strength tester at the end of a tester level: the pointer on the power bar, the
// graded tap and the strength total, the smash tier, the button's place, the camera moves of the
// finale, the weight's flight, the counter and the completion sequence.
class StrengthTester : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kStartTestt = "StartTestt";
  static constexpr const char* kComplete = "complete";

  static inline engine::Ref<StrengthTester> instance;

  engine::Ref<engine::Transform> m_Target;   // the weight
  engine::Ease type = engine::Ease::Linear;  // the pointer's back-and-forth
  engine::Ref<engine::Rigidbody> m_Rigid;
  engine::Ref<engine::Transform> m_pointer;
  engine::Ref<engine::GameObject> m_FocusCamera;
  bool m_StartShowcase = false;  // camera orbits the hero (absorbing show)
  bool m_StartDap = false;       // hit: camera to the focus point, counter shown
  bool m_StartNhay = false;      // jump: countdown to the slow motion, camera to the hero
  float m_timeScale = 0.1f;
  engine::Ref<engine::GameObject> strengthBar;
  engine::Ref<engine::GameObject> ringBellObject;
  engine::Ref<engine::GameObject> bar;
  engine::Ref<engine::Text> m_TextTotalScore;
  engine::Ref<engine::ParticleSystem> leftSparyConfetti;
  engine::Ref<engine::ParticleSystem> rightSparyConfetti;
  engine::Ref<ButtonTrigger> m_Trigger;
  engine::Ref<engine::Transform> m_TargetHit;
  float fromNhay = 3;
  int fixedPoint = 0;
  engine::Ease typee = engine::Ease::OutQuad;  // the weight's flight
  float strengthPoint = 0;
  std::string smashAnim = "Smash1";
  float delayStartAnim = 0;

  StrengthTester();
  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowCanvas(bool show);
  void ShowBar(bool show);
  void StopPointer();
  float GetStrength();
  void CalculateHitPos();
  void StartTest();
  engine::Coroutine StartTestt();
  void CalculateSmash();
  void StopQuaTa();
  void onComplete();
  engine::Coroutine complete();
  void ActivateConfetti();

  // The smash a flight height calls for: the hero's animation, the button's extra distance, the
  // countdown to the slow motion, the delay of the forward move and the rainbow finish.
  struct SmashTier {
    const char* smashAnim;
    float customZ;
    float fromNhay;
    float delayStartAnim;
    bool perfectFinish;
  };
  static SmashTier TierOf(float height);

  // The counter as shown from the hit on: at least four digits.
  static std::string PaddedScore(int score);

  friend struct TestAccess;  // tests read the private state below

 private:
  float speedFocus = 5;
  engine::Ref<engine::Transform> m_Camera;
  engine::Ref<GameMaster> gm;
  float customZ = 0;
  int score = 0;
  bool over = false;
};
