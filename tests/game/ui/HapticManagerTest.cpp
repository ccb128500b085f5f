/*
 * Checks that a haptic request reaches the game view on Android, and that elsewhere it is answered
 * with false and one warning. The Java side records the feedback constants it is asked for, and
 * the tests read that record. Platform, bridge and record outlive a test, so the fixture resets
 * them around each one.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "game/ui/HapticManager.h"
#include "sdk/android/AndroidJava.h"
#include "tests/support/TestAccess.h"

using namespace engine;
using sdk::AndroidJavaObject;

namespace {

class AndroidHapticFeedback : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    TestAccess::ResetHapticManager();
    AndroidJavaObject::ClearCalls();
  }
  void TearDown() override {
    // Without this, later tests in the same process would go on running as Android.
    TestAccess::SetPlatform(RuntimePlatform::LinuxPlayer);
    TestAccess::ResetHapticManager();
    AndroidJavaObject::ClearCalls();
    Log::SetQuiet(false);
  }
};

TEST_F(AndroidHapticFeedback, OnAndroidTheGameViewPerformsTheVirtualKeyFeedback) {
  TestAccess::SetPlatform(RuntimePlatform::Android);
  // Looked up by name, so the test holds no number of its own, and before the capture starts, so
  // the log covers the haptic calls alone.
  const int virtualKey =
      sdk::AndroidJavaClass(sdk::AndroidNames::HapticFeedbackConstants).GetStaticInt("VIRTUAL_KEY");
  LogCapture log;
  EXPECT_TRUE(HapticManager::HapticFeedback());
  EXPECT_TRUE(HapticManager::HapticFeedback());  // the bridge made by the first call serves again
  EXPECT_EQ(AndroidJavaObject::HapticFeedbackCalls(), (std::vector<int>{virtualKey, virtualKey}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AndroidHapticFeedback, OffAndroidTheAnswerIsFalseWithOneLogLineAndNoCrash) {
  for (RuntimePlatform platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::IPhonePlayer}) {
    TestAccess::SetPlatform(platform);
    LogCapture log;
    // Starts as true so that only a returned false can pass the check below; a call that throws
    // leaves it true.
    bool performed = true;
    EXPECT_NO_THROW(performed = HapticManager::HapticFeedback());
    EXPECT_FALSE(performed);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("HapticFeedback"), std::string::npos);
  }
  EXPECT_TRUE(AndroidJavaObject::HapticFeedbackCalls().empty());
  // A failed call keeps no half-made bridge: where Java is there, the next call works.
  TestAccess::SetPlatform(RuntimePlatform::Android);
  EXPECT_TRUE(HapticManager::HapticFeedback());
  EXPECT_EQ(AndroidJavaObject::HapticFeedbackCalls().size(), 1u);
}

}  // namespace
