/*
 * Drives an Animator through world frames and checks its state, its normalized time, the events
 * its object receives and the pose of the object's parts. A test fills the controller with
 * parameters, states and transitions, calls Attach, and then advances time in steps of 1/64 s or
 * in one long frame. The first state added is the one the animator starts in, and the indices from
 * AddState join the transitions. Events travel from the clip through the Receiver's registered
 * methods into the fixture's journal, which the tests compare by name, frame or value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// 1/64 s frames add up exactly, so "the frame at 0.5 s" is frame 32 with no rounding doubt.
constexpr double kFrame = 1.0 / 64.0;

// One received event. The defaulted equality lets a whole journal be compared with an expected
// list; value stays empty for methods that take no parameter.
struct Call {
  std::string method;
  uint64_t frame;
  std::string value;
  bool operator==(const Call&) const = default;
};

// Records each animation event it receives with the frame it came in, into a journal the test owns
// (so it outlives a receiver that an event destroys).
class Receiver : public Behaviour {
 public:
  std::vector<Call>& calls;
  std::function<void()> onHit;
  explicit Receiver(std::vector<Call>& journal) : calls(journal) {
    // The lambda copies the pointer `name`, not the text. That holds up after the loop because the
    // pointers refer to string literals, which live as long as the program.
    for (const char* name : {"A", "B", "C", "Step", "Begin"})
      RegisterMethod(name, [this, name] { calls.push_back({name, Time::frameCount, ""}); });
    RegisterMethod("Hit", [this] {
      calls.push_back({"Hit", Time::frameCount, ""});
      // The call is recorded first because onHit may deactivate or destroy this object; nothing
      // after it touches a member.
      if (onHit) onHit();
    });
    RegisterFloatMethod("Shake", [this](float v) {
      calls.push_back({"Shake", Time::frameCount, std::to_string(v)});
    });
    RegisterIntMethod("Punch", [this](int v) {
      calls.push_back({"Punch", Time::frameCount, std::to_string(v)});
    });
    RegisterStringMethod("Say", [this](const std::string& v) {
      calls.push_back({"Say", Time::frameCount, v});
    });
  }
};

// Drops frame and value, for tests where just the order of the events matters.
std::vector<std::string> Names(const std::vector<Call>& calls) {
  std::vector<std::string> out;
  for (const Call& c : calls) out.push_back(c.method);
  return out;
}

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
  return std::make_shared<AnimationClip>(name, length, loop);
}

class AnimatorFixture : public WorldFixture {
 protected:
  AnimatorFixture() { frameSeconds = kFrame; }
  void SetUp() override {
    hero = GameObject::Create("Hero");
    // Builds Hero > Body > Arm, so that seen from the hero the arm's path is "Body/Arm".
    arm = GameObject::Create("Arm", GameObject::Create("Body", hero->transform())->transform());
    // The receiver sits on the same object as the animator, which is where the events are
    // delivered.
    receiver = hero->AddComponent<Receiver>(calls);
    controller = std::make_shared<AnimatorController>("hero");
  }
  // Adds the animator once the controller is complete, as a prefab would.
  Animator* Attach() {
    world.BeginBuild();
    animator = hero->AddComponent<Animator>();
    // Set before EndBuild, so that the animator has its controller by the time it wakes.
    animator->runtimeAnimatorController = controller;
    world.EndBuild();
    return animator;
  }
  std::string State() const { return animator->GetCurrentAnimatorStateInfo().name; }
  float Normalized() const { return animator->GetCurrentAnimatorStateInfo().normalizedTime; }

  std::vector<Call> calls;
  GameObject* hero = nullptr;
  GameObject* arm = nullptr;
  Receiver* receiver = nullptr;
  // Null until Attach, so State and Normalized may be called only after it. After a test destroys
  // the hero, this pointer and those to its parts must not be used.
  Animator* animator = nullptr;
  std::shared_ptr<AnimatorController> controller;
};

// --- triggers and parameters -------------------------------------------------------------------

struct SelfCase {
  const char* label;
  bool canTransitionToSelf;
  bool expectRestart;
};

class TriggerOncePerChange : public AnimatorFixture, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(TriggerOncePerChange, SettingTheTriggerAgainWhileThereReentersOnlyWithASelfTransition) {
  controller->AddTrigger("Hurt");
  const int idle = controller->AddState("Idle", Clip("idle", 1, true));
  const int hurt = controller->AddState("Hurt", Clip("hurt", 1, true));
  // OnTrigger hands back the transition itself, so the flag can be set in the same expression.
  controller->AddAnyStateTransition(hurt).OnTrigger("Hurt").canTransitionToSelf =
      GetParam().canTransitionToSelf;
  (void)idle;
  Attach();
  Frames(1);
  animator->SetTrigger("Hurt");
  Frames(1);
  ASSERT_EQ(State(), "Hurt");
  Frames(16);
  // About 16/64 = 0.25 of the clip has played. A restart puts the time back to at most a frame or
  // so, 1/64 = 0.016, well under the 0.05 checked below; carrying on takes it above this value.
  const float before = Normalized();
  ASSERT_GT(before, 0.2f);

  animator->SetTrigger("Hurt");
  Frames(1);
  EXPECT_EQ(State(), "Hurt");
  if (GetParam().expectRestart)
    EXPECT_LT(Normalized(), 0.05f) << GetParam().label;
  else
    EXPECT_GT(Normalized(), before) << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(AnyState, TriggerOncePerChange,
                         ::testing::Values(SelfCase{"no self transition: stays", false, false},
                                           SelfCase{"self transition: restarts", true, true}),
                         [](const auto& info) { return info.param.expectRestart ? "Restarts" : "Stays"; });

TEST_F(AnimatorFixture, ATriggerWaitsUntilATransitionConsumesItAndThenResets) {
  controller->AddTrigger("Win");
  const int run = controller->AddState("Run", Clip("run", 1, true));
  const int attack = controller->AddState("Attack", Clip("attack", 0.25f, false));
  const int win = controller->AddState("Win", Clip("win", 1, true));
  controller->AddTransition(run, attack).OnTrigger("Attack");  // undeclared: never holds
  // An exit time of 1 means the end of the clip: 0.25 s, or 16 frames, after Play.
  controller->AddTransition(attack, run).ExitTime(1);
  controller->AddTransition(run, win).OnTrigger("Win");
  Attach();
  animator->Play("Attack", 0);
  animator->SetTrigger("Win");  // Attack has no way to Win: the trigger must wait
  Frames(8);
  EXPECT_EQ(State(), "Attack");
  Frames(8);  // 0.25 s: Attack ends and goes back to Run
  Frames(1);  // Run finds the waiting trigger
  EXPECT_EQ(State(), "Win");
  // The transition was given no duration, so the state changes at once instead of through a
  // crossfade.
  EXPECT_FALSE(animator->IsInTransition());
  // Consumed: leaving Win and coming back to Run does not bounce into Win again.
  animator->Play("Run", 0);
  Frames(2);
  EXPECT_EQ(State(), "Run");
}

TEST_F(AnimatorFixture, AFloatParameterMovesIdleToRunAndBack) {
  controller->AddFloat("Speed");
  const int idle = controller->AddState("Idle", Clip("idle", 1, true));
  const int run = controller->AddState("Run", Clip("run", 1, true));
  controller->AddTransition(idle, run).AddCondition(AnimatorConditionMode::Greater, "Speed", 0.1f);
  controller->AddTransition(run, idle).AddCondition(AnimatorConditionMode::Less, "Speed", 0.1f);
  Attach();
  animator->SetFloat("Speed", 0.1f);  // not greater
  Frames(3);
  EXPECT_EQ(State(), "Idle");
  animator->SetFloat("Speed", 0.5f);
  // One frame is enough: the next update reads the new value and takes the transition.
  Frames(1);
  EXPECT_EQ(State(), "Run");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
  animator->SetFloat("Speed", 0);
  Frames(1);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorFixture, ASpeedParameterScalesTheStateTime) {
  controller->AddFloat("Speed", 1);
  const int spin = controller->AddState("Spin", Clip("spin", 1, true));
  // The parameter multiplies the rate of this state: 16 frames are 0.25 s, and at a value of 2
  // they cover 0.5 of the one-second clip.
  controller->state(spin).speedParameter = "Speed";
  Attach();
  animator->SetFloat("Speed", 2);
  Frames(16);  // 0.25 s at double speed
  EXPECT_FLOAT_EQ(Normalized(), 0.5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().speed, 2);
}

TEST_F(AnimatorFixture, UnknownParametersAndStatesWarnOnceAndChangeNothing) {
  controller->AddState("Idle", Clip("idle", 1, true));
  Attach();
  LogCapture log;
  animator->SetTrigger("Jump");
  animator->SetTrigger("Jump");
  animator->Play("Fly");
  Frames(1);
  // Two calls with the same unknown name leave one warning, so a mistake repeated every frame does
  // not flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning, "'Jump' does not exist"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "'Fly' could not be found"), 1u);
  EXPECT_EQ(State(), "Idle");
}

// --- speed and time ----------------------------------------------------------------------------

TEST_F(AnimatorFixture, SpeedZeroFreezesTheStateTimeItsEventsAndTransitions) {
  auto clip = Clip("punch", 1, false);
  clip->AddEvent(0.5f, "Hit");
  controller->AddTrigger("Hurt");
  const int punch = controller->AddState("Punch", clip);
  const int hurt = controller->AddState("Hurt", Clip("hurt", 1, false));
  controller->AddTransition(punch, hurt).OnTrigger("Hurt");
  Attach();
  Frames(16);  // 0.25 s
  animator->speed = 0;
  animator->SetTrigger("Hurt");
  // A full second of frames, enough to pass the event at 0.5 s and to take the triggered
  // transition if either still ran at speed zero.
  Frames(64);
  EXPECT_EQ(State(), "Punch");
  EXPECT_FLOAT_EQ(Normalized(), 0.25f);
  EXPECT_TRUE(calls.empty());

  animator->speed = 1;
  // The trigger set during the freeze is still pending. Without this reset, the first frame at
  // speed 1 would move Punch to Hurt.
  animator->ResetTrigger("Hurt");
  // 16 frames before the freeze and 15 now make 31/64 s, one frame short of the event at 0.5 s.
  Frames(15);
  EXPECT_TRUE(calls.empty());
  Frames(1);  // 0.5 s of play
  EXPECT_EQ(Names(calls), std::vector<std::string>{"Hit"});
  EXPECT_EQ(State(), "Punch");  // the reset trigger did not fire later
}

TEST_F(AnimatorFixture, FollowsScaledTimeUnlessSetToUnscaled) {
  controller->AddState("Idle", Clip("idle", 1, true));
  Attach();
  Time::timeScale = 0.5f;
  Frames(32);
  // 32 frames are 0.5 s of real time, halved by the scale to 0.25. The next 32 run unscaled and
  // add the full 0.5, giving 0.75.
  EXPECT_FLOAT_EQ(Normalized(), 0.25f);
  animator->updateMode = AnimatorUpdateMode::UnscaledTime;
  Frames(32);
  EXPECT_FLOAT_EQ(Normalized(), 0.75f);
}

TEST_F(AnimatorFixture, AnInactiveObjectDoesNotAnimateAndStartsAgainFromItsDefaultState) {
  controller->AddTrigger("Run");
  const int idle = controller->AddState("Idle", Clip("idle", 1, true));
  const int run = controller->AddState("Run", Clip("run", 1, true));
  controller->AddTransition(idle, run).OnTrigger("Run");
  Attach();
  animator->SetTrigger("Run");
  Frames(8);
  ASSERT_EQ(State(), "Run");
  hero->SetActive(false);
  const float frozen = Normalized();
  Frames(8);
  EXPECT_FLOAT_EQ(Normalized(), frozen);
  hero->SetActive(true);
  // Checked before another frame runs: activating the object is itself enough to put the animator
  // back in its default state.
  EXPECT_EQ(State(), "Idle");
  Frames(4);
  // Four frames counted from zero; time from before the object was deactivated is not carried
  // over.
  EXPECT_FLOAT_EQ(Normalized(), 4 / 64.0f);
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAtANormalizedTime) {
  controller->AddState("Idle", Clip("idle", 1, true));
  controller->AddState("Smash", Clip("smash", 2, false));
  Attach();
  // Takes effect at once, with no frame needed. Half of a 2 s clip is 1 s in, and the 32 frames
  // below add 0.5 s, a quarter of the clip, to reach 0.75.
  animator->Play("Smash", 0.5f);
  EXPECT_EQ(State(), "Smash");
  EXPECT_FLOAT_EQ(Normalized(), 0.5f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().length, 2);
  Frames(32);
  EXPECT_FLOAT_EQ(Normalized(), 0.75f);
  animator->Play("Smash");  // already playing: carries on
  EXPECT_FLOAT_EQ(Normalized(), 0.75f);
}

// --- events ------------------------------------------------------------------------------------

TEST_F(AnimatorFixture, AnEventCallsItsMethodOnTheFrameItsTimeIsReached) {
  auto clip = Clip("attack", 1, false);
  clip->AddEvent(0.5f, "Hit");
  controller->AddState("Attack", clip);
  Attach();
  Frames(40);
  // Frame 32 is the one that reaches 32/64 = 0.5 s. The eight frames after it would show a second
  // call if the event fired again.
  EXPECT_EQ(calls, (std::vector<Call>{{"Hit", 32, ""}}));
}

TEST_F(AnimatorFixture, OneBigFrameFiresEveryEventItCrossesInOrder) {
  auto clip = Clip("combo", 1, false);
  clip->AddEvent(0.3f, "C");
  clip->AddEvent(0.1f, "A");
  clip->AddEvent(0.2f, "B");
  controller->AddState("Combo", clip);
  Attach();
  // One frame from 0 to 0.32 s passes the events at 0.1, 0.2 and 0.3, which were added out of
  // order.
  world.Frame(0.32);
  EXPECT_EQ(Names(calls), (std::vector<std::string>{"A", "B", "C"}));
  for (const Call& c : calls) EXPECT_EQ(c.frame, 1u);
}

TEST_F(AnimatorFixture, ALoopingClipFiresItsEventsAgainOnEveryWrap) {
  auto clip = Clip("run", 0.5f, true);
  clip->AddEvent(0.0f, "Begin");
  clip->AddEvent(0.25f, "Step");
  controller->AddState("Run", clip);
  Attach();
  Frames(80);  // 1.25 s: Begin at 0, 0.5, 1.0; Step at 0.25, 0.75, 1.25
  // The frame number is the time times 64, so 0.25 s is frame 16 and 1.25 s is frame 80. The event
  // at time 0 comes in frame 1, because the first step includes its own starting point.
  const std::vector<Call> expected{{"Begin", 1, ""}, {"Step", 16, ""},  {"Begin", 32, ""},
                                   {"Step", 48, ""}, {"Begin", 64, ""}, {"Step", 80, ""}};
  EXPECT_EQ(calls, expected);
  calls.clear();
  // Steps from 1.25 to 2.25 s. The Step at 1.25 has already fired and is left out; Begin at 1.5
  // and 2.0 and Step at 1.75 and 2.25 follow, the last lying exactly on the end.
  animator->Update(1.0f);  // one step over two whole loops
  EXPECT_EQ(Names(calls), (std::vector<std::string>{"Begin", "Step", "Begin", "Step"}));
}

TEST_F(AnimatorFixture, EventParametersReachMethodsThatTakeThem) {
  auto clip = Clip("boss", 1, false);
  // After the time and the method name come the float, int and string parameters; each event fills
  // the one its method takes.
  AnimationEvent shake{0.1f, "Shake", 2.5f, 0, ""};
  AnimationEvent punch{0.2f, "Punch", 0, 3, ""};
  AnimationEvent say{0.3f, "Say", 0, 0, "ouch"};
  clip->AddEvent(shake);
  clip->AddEvent(punch);
  clip->AddEvent(say);
  // The receiver registers no method of this name, so the event must end in one logged error and
  // no journal entry.
  clip->AddEvent(0.4f, "Nobody");
  controller->AddState("Boss", clip);
  Attach();
  LogCapture log;
  world.Frame(0.25);
  // Takes the time to 0.5 s, past the events at 0.3 and 0.4 that the first frame did not reach.
  world.Frame(0.25);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].value, std::to_string(2.5f));
  EXPECT_EQ(calls[1].value, "3");
  EXPECT_EQ(calls[2].value, "ouch");
  EXPECT_EQ(log.Count(LogLevel::Error, "'Nobody'"), 1u);
}

TEST_F(AnimatorFixture, AnEventThatDeactivatesItsObjectStopsTheRestOfTheFrame) {
  auto clip = Clip("fall", 1, false);
  clip->AddEvent(0.1f, "Hit");
  clip->AddEvent(0.2f, "A");
  controller->AddState("Fall", clip);
  Attach();
  // Hit at 0.1 switches the hero off in the middle of a frame that also covers A at 0.2; A must
  // not arrive.
  receiver->onHit = [this] { hero->SetActive(false); };
  world.Frame(0.3);
  EXPECT_EQ(Names(calls), std::vector<std::string>{"Hit"});
}

TEST_F(AnimatorFixture, AnEventThatDestroysItsObjectIsSafe) {
  auto clip = Clip("die", 1, false);
  clip->AddEvent(0.1f, "Hit");
  clip->AddEvent(0.2f, "A");
  controller->AddState("Die", clip);
  Attach();
  // Destroys the receiver and the animator while the animator is still handing out events. The
  // journal belongs to the fixture, so it can be read afterwards.
  receiver->onHit = [this] { DestroyImmediate(hero); };
  world.Frame(0.3);
  // A second frame shows that the system no longer steps the destroyed animator, as its size of
  // zero confirms.
  world.Frame(0.3);
  EXPECT_EQ(Names(calls), std::vector<std::string>{"Hit"});
  EXPECT_EQ(world.Find<AnimatorSystem>()->size(), 0u);
}

// --- poses -------------------------------------------------------------------------------------

TEST_F(AnimatorFixture, ClipCurvesPoseNamedPartsByPathOrByName) {
  auto raise = Clip("raise", 1, false);
  // The same part is named in two ways: by its path from the animator's object here, and by its
  // bare name in the next curve.
  raise->SetCurve("Body/Arm", AnimatedProperty::LocalPosition,
                  AnimationCurve::Linear(0, Vector3(0), 1, Vector3(0, 2, 0)));
  raise->SetCurve("Arm", AnimatedProperty::LocalRotation,
                  AnimationCurve::Linear(0, Vector3(0), 1, Vector3(0, 90, 0)));
  raise->SetCurve("Body", AnimatedProperty::LocalScale, AnimationCurve::Constant(Vector3(2)));
  controller->AddState("Raise", raise);
  Attach();
  Frames(32);
  // 32 frames are half of the clip, so the height is half of 2 and the angle half of 90.
  EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 1);
  EXPECT_NEAR(arm->transform()->localEulerAngles().y, 45, 1e-3f);
  EXPECT_FLOAT_EQ(arm->transform()->parent()->localScale().x, 2);
  Frames(64);  // past the end of a clip that does not loop: holds the last pose
  EXPECT_FLOAT_EQ(arm->transform()->localPosition().y, 2);
}

TEST_F(AnimatorFixture, ACrossfadeBlendsThePosesAndAPartLeftAloneReturnsToRest) {
  // Moved before Attach, so that this is the rest position the arm returns to once no curve drives
  // it.
  arm->transform()->SetLocalPosition(Vector3(0, 0, 5));
  auto up = Clip("up", 1, true);
  up->SetCurve("Arm", AnimatedProperty::LocalPosition, AnimationCurve::Constant(Vector3(0, 4, 0)));
  controller->AddTrigger("Rest");
  const int lifted = controller->AddState("Lifted", up);
  const int rest = controller->AddState("Rest", Clip("rest", 1, true));
  controller->AddTransition(lifted, rest).OnTrigger("Rest").Duration(0.5f);
  Attach();
  Frames(1);
  EXPECT_EQ(arm->transform()->localPosition(), Vector3(0, 4, 0));
  animator->SetTrigger("Rest");
  Frames(1);  // the crossfade starts
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Rest");
  Frames(16);  // 0.25 of 0.5 s
  EXPECT_EQ(State(), "Lifted");
  // Halfway through the blend, y lies between 4 and 0 and z between 0 and the rest value 5. The
  // frame that started the crossfade adds no blend time; had it counted, 17/32 would give y =
  // 1.875.
  EXPECT_NEAR(arm->transform()->localPosition().y, 2, 1e-4f);
  EXPECT_NEAR(arm->transform()->localPosition().z, 2.5f, 1e-4f);
  Frames(16);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(State(), "Rest");
  EXPECT_EQ(arm->transform()->localPosition(), Vector3(0, 0, 5));
}

TEST_F(AnimatorFixture, ExitTimeBelowOneLeavesALoopingStateInTheLoopAfterTheConditionHolds) {
  controller->AddBool("Done");
  const int loopState = controller->AddState("Loop", Clip("loop", 1, true));
  const int end = controller->AddState("End", Clip("end", 1, false));
  controller->AddTransition(loopState, end).ExitTime(0.5f).AddCondition(AnimatorConditionMode::If, "Done");
  Attach();
  Frames(40);  // past 0.5 of the first loop
  // Set at 40/64 = 0.625, after this loop's exit point at 0.5. The transition therefore waits for
  // the same point of the next loop, 1.5 s or frame 96, instead of leaving at once.
  animator->SetBool("Done", true);
  Frames(55);  // 95 frames: 0.5 of the second loop still ahead
  EXPECT_EQ(State(), "Loop");
  Frames(1);  // 1.5 s
  EXPECT_EQ(State(), "End");
}

TEST_F(AnimatorFixture, MissingPartsAreReportedWhenBound) {
  auto clip = Clip("wave", 1, true);
  clip->SetCurve("Tail", AnimatedProperty::LocalPosition, AnimationCurve::Constant(Vector3(1)));
  controller->AddState("Wave", clip);
  // Opened before Attach so that a warning given while the animator binds is caught too; the two
  // frames must not repeat it.
  LogCapture log;
  Attach();
  Frames(2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "'Tail'"), 1u);
}

}  // namespace
