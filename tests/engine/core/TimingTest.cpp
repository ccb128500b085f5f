/*
 * Checks everything that runs on game time: delayed calls, coroutines, fixed steps, the clocks and
 * the paused world. Clock registers methods and sequences by name and notes the frame in which
 * they ran, so a test advances a known number of frames and compares frame numbers. Most
 * expectations follow from 60 frames per second, where 0.1 s is 6 frames. The last test repeats
 * calls and sequences to show that started-again work needs no new memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Records the frame on which each of its named methods and sequences ran.
class Clock : public Behaviour {
 public:
  std::vector<uint64_t> fired;
  std::vector<std::pair<std::string, uint64_t>> marks;
  int fixedSteps = 0;

  Clock() {
    RegisterMethod("SettingMyColor", [this] { fired.push_back(Time::frameCount); });
    // Started by name, this runs Spawner with a 0.1 s wait, so its progress shows in marks.
    RegisterCoroutine("Deactivate", [this] { return Spawner(0.1f); });
    RegisterCoroutine("Pause", [this] { return Pause(); });
    // Only counts, where the first method appends to a vector: a growing vector would spoil the
    // allocation test.
    RegisterMethod("BackToNormalColor", [this] { ++quietCalls; });
  }
  void FixedUpdate() override {
    ++fixedSteps;
    // While fixed steps run, Time::deltaTime gives the fixed step and not the frame's length, so
    // it has to be sampled here.
    fixedDeltaSeen = Time::deltaTime;
  }
  void Mark(const std::string& what) { marks.emplace_back(what, Time::frameCount); }

  Coroutine Spawner(float wait) {
    Mark("begin");
    co_await WaitForSeconds{wait};
    Mark("spawn");
    co_await NextFrame{};
    Mark("next");
  }
  Coroutine Inner() {
    co_await WaitForSeconds{0.05f};
    Mark("inner");
  }
  Coroutine Outer() {
    co_await Inner();
    Mark("outer");
  }
  Coroutine Gate(const bool* open) {
    // The condition reads through the caller's pointer each time it is checked, so the bool must
    // outlive the wait.
    co_await WaitUntil{[open] { return *open; }};
    Mark("open");
  }
  Coroutine Pause() {
    co_await WaitForSeconds{0.05f};
    ++quietCalls;
  }
  float fixedDeltaSeen = 0;
  int quietCalls = 0;
};

class Timing : public WorldFixture {
 protected:
  Clock* MakeClock() { return GameObject::Create("clock")->AddComponent<Clock>(); }
};

TEST_F(Timing, DelayedCallFiresOnTheFrameThatCrossesItsDelay) {
  Clock* c = MakeClock();
  c->Invoke("SettingMyColor", 0.2f);  // at time 0: 0.2 s is frame 12 at 60 frames per second
  // 11 frames reach only 11/60 = 0.183 s, short of the delay.
  Frames(11);
  EXPECT_TRUE(c->fired.empty());
  Frames(1);
  EXPECT_EQ(c->fired, (std::vector<uint64_t>{12}));
  Frames(30);
  EXPECT_EQ(c->fired.size(), 1u);
}

TEST_F(Timing, DelayedCallWaitsWhileTimeScaleIsZeroAndRunsWhileDisabled) {
  Clock* c = MakeClock();
  c->Invoke("SettingMyColor", 0.2f);
  c->SetEnabled(false);
  Time::timeScale = 0;
  Frames(60);
  EXPECT_TRUE(c->fired.empty());
  Time::timeScale = 1;
  // None of the delay was used up while the scale was zero: the full 12 frames are needed, and the
  // disabled component is still called.
  Frames(12);
  EXPECT_EQ(c->fired.size(), 1u);
}

TEST_F(Timing, DelayedCallDiesWithItsObjectAndUnknownNamesAreLogged) {
  Clock* c = MakeClock();
  LogCapture log;
  c->Invoke("NoSuchMethod", 0.1f);
  EXPECT_TRUE(log.Contains("NoSuchMethod"));
  c->Invoke("SettingMyColor", 0.1f);
  EXPECT_TRUE(c->IsInvoking("SettingMyColor"));
  Destroy(c->gameObject());
  Frames(20);  // no crash, nothing fired on a dead object
  // The pending call is removed along with its object, not merely skipped when it falls due.
  EXPECT_EQ(world.delayedCalls().Count(), 0u);
}

TEST_F(Timing, InvokeRepeatingAndCancel) {
  Clock* c = MakeClock();
  c->InvokeRepeating("SettingMyColor", 0.1f, 0.5f);
  // The first delay is 6 frames and the repeat 30, so the run ends exactly on the second firing
  // and the cancel comes well before a third at frame 66.
  Frames(36);  // fires at frames 6 and 36
  EXPECT_EQ(c->fired, (std::vector<uint64_t>{6, 36}));
  c->CancelInvoke("SettingMyColor");
  Frames(60);
  EXPECT_EQ(c->fired.size(), 2u);
}

TEST_F(Timing, SequenceRunsToItsFirstWaitAtOnceThenResumesOnTheRightFrames) {
  Clock* c = MakeClock();
  Frames(1);
  c->StartCoroutine(c->Spawner(0.1f));  // started between frames 1 and 2, time 1/60
  // No frame has passed since the start, so "begin" was marked inside StartCoroutine itself, under
  // the number of the last finished frame.
  EXPECT_EQ(c->marks, (std::vector<std::pair<std::string, uint64_t>>{{"begin", 1}}));
  Frames(5);
  EXPECT_EQ(c->marks.size(), 1u);
  Frames(1);  // frame 7: 1/60 + 0.1 s
  // NextFrame resumes on the frame after "spawn", which makes "next" frame 8.
  Frames(1);
  EXPECT_EQ(c->marks, (std::vector<std::pair<std::string, uint64_t>>{{"begin", 1}, {"spawn", 7}, {"next", 8}}));
}

TEST_F(Timing, SequenceStartedByNameAndStoppedByDeactivation) {
  Clock* c = MakeClock();
  ASSERT_TRUE(c->StartCoroutine("Deactivate"));
  c->gameObject()->SetActive(false);
  c->gameObject()->SetActive(true);
  Frames(20);
  EXPECT_EQ(c->marks.size(), 1u);  // only "begin": deactivation ended it for good
  LogCapture log;
  c->gameObject()->SetActive(false);
  // An inactive object starts nothing: the returned handle tests false and the refusal is logged.
  EXPECT_FALSE(c->StartCoroutine("Deactivate"));
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(Timing, StopAllCoroutinesAndDestroyEndSequences) {
  Clock* c = MakeClock();
  c->StartCoroutine(c->Spawner(0.1f));
  c->StopAllCoroutines();
  Frames(10);
  EXPECT_EQ(c->marks.size(), 1u);
  c->StartCoroutine(c->Spawner(0.1f));
  // The sequence stopped above has already left the count, so this is the new one alone.
  EXPECT_EQ(world.coroutines().RunningCount(), 1u);
  Destroy(c->gameObject());
  Frames(10);
  EXPECT_EQ(world.coroutines().RunningCount(), 0u);
}

TEST_F(Timing, SequenceWaitsForANestedSequenceAndForACondition) {
  Clock* c = MakeClock();
  c->StartCoroutine(c->Outer());
  Frames(3);  // 0.05 s
  // The outer sequence resumes in the very frame its inner one ends, so both marks carry frame 3.
  EXPECT_EQ(c->marks, (std::vector<std::pair<std::string, uint64_t>>{{"inner", 3}, {"outer", 3}}));
  bool open = false;
  c->StartCoroutine(c->Gate(&open));
  // Frames 4 to 8 pass with the condition false, so the first check that can succeed is on frame
  // 9.
  Frames(5);
  EXPECT_EQ(c->marks.size(), 2u);
  open = true;
  Frames(1);
  EXPECT_EQ(c->marks.back(), (std::pair<std::string, uint64_t>{"open", 9}));
}

TEST_F(Timing, WaitForAnotherStartedSequence) {
  struct Waiter : Clock {
    Coroutine Both() {
      // Inner runs here as a started sequence of its own and its handle is awaited, unlike Outer,
      // which awaits the coroutine directly. The waiter still resumes in the same frame.
      auto h = StartCoroutine(Inner());
      co_await h;
      Mark("after");
    }
  };
  auto* w = GameObject::Create("w")->AddComponent<Waiter>();
  w->StartCoroutine(w->Both());
  Frames(3);
  EXPECT_EQ(w->marks, (std::vector<std::pair<std::string, uint64_t>>{{"inner", 3}, {"after", 3}}));
}

TEST_F(Timing, FixedStepsFollowScaledTimeAndReadTheFixedDelta) {
  Clock* c = MakeClock();
  Frames(1);
  // Steps are compared as differences, so it does not matter how many the first frame took.
  int before = c->fixedSteps;
  Frames(6);  // 0.1 s: five fixed steps of 0.02 s
  EXPECT_EQ(c->fixedSteps - before, 5);
  EXPECT_FLOAT_EQ(c->fixedDeltaSeen, 0.02f);
  Time::timeScale = 0;
  Frames(30);
  EXPECT_EQ(c->fixedSteps - before, 5);
  Time::timeScale = 0.1f;
  // 12 frames of 1/60 s at a scale of 0.1 add up to 0.02 s, exactly one more fixed step.
  Frames(12);  // 0.02 s of scaled time
  EXPECT_EQ(c->fixedSteps - before, 6);
}

TEST_F(Timing, ClocksAndCatchUpBound) {
  Clock* c = MakeClock();
  Time::timeScale = 0.5f;
  Frames(60);
  EXPECT_NEAR(Time::time, 0.5f, 1e-5);
  EXPECT_NEAR(Time::unscaledTime, 1.0f, 1e-5);
  // At half speed each frame advances game time by 1/120 s, and the smoothed value has settled
  // there after 60 equal frames.
  EXPECT_NEAR(Time::smoothDeltaTime, 1.0f / 120.0f, 1e-5);
  Time::timeScale = 1;
  int before = c->fixedSteps;
  world.Frame(5.0);  // a stall: simulated as at most a third of a second
  // A third of a second holds 16.7 steps of 0.02 s: 16 whole ones, or 17 with time left over from
  // earlier frames.
  EXPECT_LE(c->fixedSteps - before, 17);
  EXPECT_NEAR(Time::deltaTime, 1.0f / 3.0f, 1e-5);
}

}  // namespace

namespace {
// Counts the paused frames it is handed, as a full-screen ad's countdown would.
struct PausedTicker : Subsystem {
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Test;

  double realSeconds = 0;
  int inputs = 0;
  void OnInput() override { ++inputs; }
  void OnPausedFrame(double realDeltaSeconds) override { realSeconds += realDeltaSeconds; }
};
}  // namespace

TEST_F(Timing, PausedWorldFreezesGameTimeAndScriptsUntilEveryReasonIsGone) {
  Clock* c = MakeClock();
  c->Invoke("SettingMyColor", 0.2f);
  PausedTicker& ticker = world.Get<PausedTicker>();
  Frames(6);
  const double gameTime = Time::timeAsDouble;
  const int stepsBefore = c->fixedSteps;

  world.SetPaused(World::PauseReason::Focus, true);
  // The two reasons are held separately, so clearing one below does not resume the world.
  world.SetPaused(World::PauseReason::FullScreenAd, true);
  Frames(120);
  world.SetPaused(World::PauseReason::Focus, false);
  Frames(60);  // the ad still covers the game
  EXPECT_TRUE(world.isPaused());
  EXPECT_DOUBLE_EQ(Time::timeAsDouble, gameTime);
  EXPECT_EQ(c->fixedSteps, stepsBefore);
  EXPECT_TRUE(c->fired.empty());
  // 120 + 60 paused frames of 1/60 s make 3 s of real time, while game time stood still.
  EXPECT_NEAR(ticker.realSeconds, 3.0, 1e-9);
  // The 6 running frames count as well as the 180 paused ones.
  EXPECT_EQ(ticker.inputs, 186);  // input still reaches the screen on top
  EXPECT_EQ(Time::frameCount, 186u);  // each paused frame is a frame: input is read once per frame

  world.SetPaused(World::PauseReason::FullScreenAd, false);
  Frames(6);  // the delayed call resumes where it stood: 0.1 s were left
  EXPECT_EQ(c->fired.size(), 1u);
  EXPECT_NEAR(Time::timeAsDouble, gameTime + 0.1, 1e-9);
}

namespace {

// A diamond's sequence and the hero's delayed colour call, repeated through a run: after the first
// round their frames, states and names come from kept storage.
TEST_F(Timing, SequencesAndDelayedCallsStartedAgainAllocateNothing) {
  Clock* c = MakeClock();
  // Each wait of 0.05 s is over after 3 frames, so all six pieces of work finish within the
  // round's 6 frames and none overlaps the next round.
  auto round = [&] {
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(c->StartCoroutine("Pause"));
      c->Invoke("BackToNormalColor", 0.05f);
    }
    Frames(6);
  };
  round();
  size_t allocations = 0;
  for (int i = 0; i < 4; ++i) {
    alloc_count::Counting counting;
    round();
    allocations += counting.allocations();
  }
  // One warm-up round and four measured ones, each with three sequences and three calls.
  EXPECT_EQ(c->quietCalls, 5 * 6);
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
