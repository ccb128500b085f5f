/*
 * Checks the desktop replacements for phone features: vibration requests are logged with whether
 * the current platform would feel them, and the Java bridge answers on Android alone. Both depend
 * on the platform set through TestAccess, so a test sets it before the calls it judges, and the
 * fixture puts Linux back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "sdk/android/AndroidJava.h"
#include "sdk/vibration/Vibration.h"
#include "tests/support/TestAccess.h"

using engine::Application;
using engine::RuntimePlatform;
using sdk::Vibration;

namespace {

class DeviceStandIns : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    Vibration::ClearHistory();
    sdk::AndroidJavaObject::ClearCalls();
  }
  void TearDown() override {
    TestAccess::SetPlatform(RuntimePlatform::LinuxPlayer);
    engine::Log::SetQuiet(false);
  }
};

TEST_F(DeviceStandIns, EachPlatformFeelsOnlyWhatItsPhoneWould) {
  struct Case {
    RuntimePlatform platform;
    bool duration, pop, pattern, badRepeat;
  };
  const Case cases[] = {
      {RuntimePlatform::LinuxPlayer, false, false, false, false},
      {RuntimePlatform::Android, true, false, true, false},
      {RuntimePlatform::IPhonePlayer, true, true, false, false},
  };
  for (const Case& c : cases) {
    TestAccess::SetPlatform(c.platform);
    Vibration::ClearHistory();
    Vibration::Vibrate(50);
    Vibration::VibratePop();
    Vibration::Vibrate({0, 20, 40, 20}, -1);
    // A repeat index of 5 lies outside a pattern with entries 0 and 1, so no platform feels it.
    Vibration::Vibrate({0, 20}, 5);
    const auto& h = Vibration::History();
    // All four requests are logged on each platform, felt or not, which keeps the indexes below
    // fixed.
    ASSERT_EQ(h.size(), 4u);
    EXPECT_EQ(h[0].felt, c.duration);
    EXPECT_EQ(h[0].milliseconds, 50);
    EXPECT_EQ(h[1].felt, c.pop);
    EXPECT_EQ(h[2].felt, c.pattern);
    EXPECT_EQ(h[2].pattern, (std::vector<int64_t>{0, 20, 40, 20}));
    EXPECT_EQ(h[3].felt, c.badRepeat);
    EXPECT_EQ(h[3].platform, c.platform);
  }
}

TEST_F(DeviceStandIns, JavaBridgeAnswersTheHapticCallsOnAndroidOnly) {
  // Still on Linux here, where even naming the class must throw.
  EXPECT_THROW(sdk::AndroidJavaClass(sdk::AndroidNames::HapticFeedbackConstants), sdk::AndroidJavaException);
  TestAccess::SetPlatform(RuntimePlatform::Android);
  sdk::AndroidJavaClass constants(sdk::AndroidNames::HapticFeedbackConstants);
  int key = constants.GetStaticInt("VIRTUAL_KEY");
  auto view = sdk::AndroidJavaClass(sdk::AndroidNames::GamePlayer).GetStaticObject("currentActivity").GetObject("mGameView");
  EXPECT_TRUE(view.CallBool("performHapticFeedback", key));
  // The logged 1 is the value of VIRTUAL_KEY, looked up above and passed through the view.
  EXPECT_EQ(sdk::AndroidJavaObject::HapticFeedbackCalls(), std::vector<int>{1});
  // Unknown fields, methods and classes throw instead of returning a default, so a mistyped name
  // shows up at once.
  EXPECT_THROW(constants.GetStaticInt("LONG_PRESS_TYPO"), sdk::AndroidJavaException);
  EXPECT_THROW(view.CallBool("vibrate", 1), sdk::AndroidJavaException);
  EXPECT_THROW(sdk::AndroidJavaClass("java.lang.Runtime"), sdk::AndroidJavaException);
}

}  // namespace
