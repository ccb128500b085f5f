/*
 * Checks that Required::Get hands back a live reference, and for a missing one returns null and
 * logs a single error per pair of owner and field. What was already reported is remembered between
 * calls, so the test resets that first and then counts the captured log lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Required.h"
#include "engine/platform/LogCapture.h"

using namespace engine;

namespace {
struct Target : Behaviour {};
}  // namespace

TEST(Required, AMissingReferenceIsReportedOnceByOwnerAndFieldAndASetOneIsHandedBack) {
  Required::ResetReports();
  World world;
  LogCapture log;
  Ref<Target> unset;
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Required::Get(unset, "Hud", "restartButton"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "Hud: required reference 'restartButton' is missing"), 1u);

  // Another field or another owner is its own report.
  Required::Get(unset, "Hud", "tapButton");
  Required::Get(static_cast<Target*>(nullptr), "Shop", "restartButton");
  // Hud with restartButton, Hud with tapButton and Shop with restartButton; the loop's repeats add
  // nothing.
  EXPECT_EQ(log.Count(LogLevel::Error, "required reference"), 3u);

  Target* target = GameObject::Create("target")->AddComponent<Target>();
  Ref<Target> set = target;
  EXPECT_EQ(Required::Get(set, "Hud", "other"), target);
  Destroy(target->gameObject());
  world.Frame(1.0 / 60);
  EXPECT_EQ(Required::Get(set, "Hud", "other"), nullptr);  // destroyed reads as missing
  EXPECT_TRUE(log.Contains("Hud: required reference 'other' is missing"));
}
