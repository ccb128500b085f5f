/*
 * Checks which vibration requests the Haptics functions send, on three platforms and under several
 * states of the haptic switch. A table pairs each operation with the requests expected per
 * platform; the first test runs the whole table for each switch state, the second flips the switch
 * between calls. History() turns the facility's own record into values that can be compared, so
 * the record must be cleared before a measured call. Platform, preferences, keeper and record are
 * static state, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SavedData.h"
#include "game/ui/Haptics.h"
#include "sdk/vibration/Vibration.h"
#include "tests/support/TestAccess.h"

using namespace engine;
using sdk::Vibration;
using Kind = Vibration::Kind;

namespace {

// What the facility was asked for, in the fields a request is told apart by.
struct Asked {
  Kind kind;
  // The defaults let a table entry give just what matters: {Kind::Pop} stands for 0 ms, an empty
  // pattern and repeat -1, and a recorded request has to match those values too.
  int64_t milliseconds = 0;
  std::vector<int64_t> pattern = {};
  int repeat = -1;
  bool operator==(const Asked&) const = default;
};

std::vector<Asked> History() {
  std::vector<Asked> out;
  for (const Vibration::Request& r : Vibration::History())
    out.push_back({r.kind, r.milliseconds, r.pattern, r.repeat});
  return out;
}

// Text for a failed check. It prints kind and duration; pattern and repeat count in the comparison
// but are not shown.
std::string Describe(const std::vector<Asked>& asked) {
  std::string text = "{";
  for (const Asked& a : asked)
    text += " kind " + std::to_string(static_cast<int>(a.kind)) + " " + std::to_string(a.milliseconds) + "ms";
  return text + " }";
}

// kOperations copies this vector while it is being initialised, so it has to stay above the table:
// globals of one file are initialised in the order they are defined.
const std::vector<int64_t> kBell = {0, 500, 200, 500};

struct Operation {
  const char* name;
  // A plain function pointer: functions without arguments go in directly, and those that need
  // arguments are wrapped in lambdas without captures, which convert to it.
  void (*call)();
  // The exact requests expected with the switch on, in order. An empty list means the operation
  // must ask for nothing there.
  std::vector<Asked> desktop, android, ios;
};

// The first five are chosen by platform: silent on the desktop, a timed vibration on Android, and
// on iOS a Pop or Peek, except Crash, which asks for 1000 ms there against 400 ms on Android.
const Operation kOperations[] = {
    {"Click", Haptics::Click, {}, {{Kind::Duration, 50}}, {{Kind::Pop}}},
    {"Tap", Haptics::Tap, {}, {{Kind::Duration, 50}}, {{Kind::Pop}}},
    {"Light", Haptics::Light, {}, {{Kind::Duration, 30}}, {{Kind::Peek}}},
    {"Tick", Haptics::Tick, {}, {{Kind::Duration, 20}}, {{Kind::Peek}}},
    {"Crash", Haptics::Crash, {}, {{Kind::Duration, 400}}, {{Kind::Duration, 1000}}},
    // The direct requests ask the facility the same everywhere; it knows what each phone feels.
    {"Vibrate 500",
     [] { Haptics::Vibrate(500); },
     {{Kind::Duration, 500}},
     {{Kind::Duration, 500}},
     {{Kind::Duration, 500}}},
    {"Pop", Haptics::Pop, {{Kind::Pop}}, {{Kind::Pop}}, {{Kind::Pop}}},
    {"Peek", Haptics::Peek, {{Kind::Peek}}, {{Kind::Peek}}, {{Kind::Peek}}},
    {"Pattern",
     [] { Haptics::Pattern(kBell, -1); },
     {{Kind::Pattern, 0, kBell, -1}},
     {{Kind::Pattern, 0, kBell, -1}},
     {{Kind::Pattern, 0, kBell, -1}}},
};

class HapticSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);  // the facility logs every request
    PlayerPrefs::Use(nullptr);
    SavedData::instance = nullptr;
    Vibration::ClearHistory();
  }
  void TearDown() override {
    // The platform set by a test would otherwise carry over into the tests that run after it.
    TestAccess::SetPlatform(RuntimePlatform::LinuxPlayer);
    SavedData::instance = nullptr;
    PlayerPrefs::Use(nullptr);
    Vibration::ClearHistory();
    Log::SetQuiet(false);
  }
  // As a member of the fixture it is destroyed after TearDown has run, so the objects a test
  // creates can live in it until then.
  World world;
};

TEST_F(HapticSwitch, EachOperationAsksWhatItsPlatformNeedsAndNothingWhileSwitchedOff) {
  struct Switch {
    const char* name;
    std::function<void()> set;
    bool on;
  };
  const Switch switches[] = {
      {"fresh install", [] {}, true},
      {"keeper says On",
       [] { GameObject::Create("services")->AddComponent<SavedData>()->SetHepaticState("On"); }, true},
      {"keeper says Off",
       [] { GameObject::Create("services")->AddComponent<SavedData>()->SetHepaticState("Off"); }, false},
      // A level opened on its own: no keeper yet, the stored switch still holds.
      {"stored Off, no keeper", [] { PlayerPrefs::SetString("HapticState", "Off"); }, false},
      {"stored On, no keeper", [] { PlayerPrefs::SetString("HapticState", "On"); }, true},
      // The menu shows anything but "On" as off, so it must feel off too.
      {"stored foreign value", [] { PlayerPrefs::SetString("HapticState", "off"); }, false},
  };
  const RuntimePlatform platforms[] = {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android,
                                       RuntimePlatform::IPhonePlayer};
  for (const Switch& s : switches) {
    // Each row starts from no stored choice and no keeper. Without this, the keeper or the "Off"
    // of an earlier row could answer for the rows that test the stored switch alone.
    PlayerPrefs::Use(nullptr);
    SavedData::instance = nullptr;
    s.set();
    EXPECT_EQ(Haptics::enabled(), s.on) << s.name;
    for (RuntimePlatform platform : platforms) {
      TestAccess::SetPlatform(platform);
      for (const Operation& op : kOperations) {
        // Cleared for each operation, so that the history compared below holds this call's
        // requests and no earlier ones.
        Vibration::ClearHistory();
        op.call();
        // The switch is looked at before the platform. Crash with the switch on expects 400 ms on
        // Android, 1000 ms on iOS and nothing on Linux; with it off, an empty list on all three.
        const std::vector<Asked>& expected = !s.on                                  ? std::vector<Asked>{}
                                             : platform == RuntimePlatform::Android ? op.android
                                             : platform == RuntimePlatform::IPhonePlayer ? op.ios
                                                                                         : op.desktop;
        EXPECT_EQ(History(), expected) << s.name << ", " << op.name << " on platform "
                                       << static_cast<int>(platform) << ": got " << Describe(History());
      }
    }
  }
}

// Guards against a switch value remembered from an earlier call: the same keeper is changed
// between requests, and the next request must follow the change.
TEST_F(HapticSwitch, TheSwitchIsReadAtEveryRequest) {
  TestAccess::SetPlatform(RuntimePlatform::Android);
  SavedData* saved = GameObject::Create("services")->AddComponent<SavedData>();
  Haptics::Click();
  saved->SetHepaticState("Off");
  Haptics::Click();
  Haptics::Crash();
  saved->SetHepaticState("On");
  Haptics::Tick();
  // Of four calls, the second Click and the Crash fall while the switch is off, which leaves the
  // first Click's 50 ms and the Tick's 20 ms.
  EXPECT_EQ(History(), (std::vector<Asked>{{Kind::Duration, 50}, {Kind::Duration, 20}}));
  EXPECT_EQ(Vibration::FeltCount(), 2);
}

}  // namespace
