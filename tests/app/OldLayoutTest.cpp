/*
 * Builds a data folder as an earlier run would leave it, migrates it and checks what moved, what
 * stayed and what was deleted. The fixture makes four folders under a temporary root, and its
 * Migrate passes them on and returns the number of files moved. Conflicts and failures show up as
 * a count of 0 and a log line, and the old file must still be whole afterwards.
 */
#include "app/OldLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/platform/LogCapture.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;

// A file that cannot be opened reads as an empty string, so a missing file fails the comparison
// instead of throwing. Binary mode keeps the bytes as written.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Integers, a float and a string, each with its type spelled out so that the intended kind is
// stored. 0.25 is exact in binary, so the test can compare with plain equality.
const std::pair<std::string, engine::PreferenceValue> kPreferences[] = {
    {"Level", int32_t{17}}, {"Diamond", int32_t{1234}}, {"Volume", 0.25f}, {"Hammer", std::string("hammer-05")}};

class OldLayoutTest : public ::testing::Test {
 protected:
  // All four folders exist and are empty before each test.
  void SetUp() override {
    for (const char* name : {"data", "config", "cache", "state"}) fs::create_directories(root / name);
  }
  int Migrate() {
    return OldLayout::Migrate(root / "data", root / "config", root / "cache", root / "state");
  }

  engine::test::TempFolder root;
  LogCapture log;
};

// Everything an earlier version left in the data folder: progress, settings, the log, the caches.
TEST_F(OldLayoutTest, MovesSettingsAndLogKeepsEveryPreferenceAndDropsTheCaches) {
  {
    // The inner block closes this store before the migration runs, and the preferences are read
    // back later through a newly opened one.
    auto prefs = engine::SqlitePreferenceStore::Open(root / "data");
    for (const auto& [key, value] : kPreferences) prefs->Set(key, value);
  }
  const std::string settings = "{\"ads\": {\"interstitialFill\": 0.5}}\n";
  std::ofstream(root / "data/settings.json") << settings;
  std::ofstream(root / "data/bellstrike.log") << "[info] old run\n";
  std::ofstream(root / "data/analytics.jsonl") << "{\"event\":\"old\"}\n";
  fs::create_directories(root / "data/house-ads");
  std::ofstream(root / "data/house-ads/bellstrike-promo.mp4") << "clip";
  std::ofstream(root / "data/Bell Rush.mp4") << "clip";

  // Only the settings and the log count as moved. The deleted clips do not, nor does
  // analytics.jsonl, which stays in the data folder.
  EXPECT_EQ(Migrate(), 2);
  EXPECT_EQ(ReadFile(root / "config/settings.json"), settings);
  EXPECT_EQ(ReadFile(root / "state/bellstrike.log"), "[info] old run\n");
  for (const char* gone : {"data/settings.json", "data/bellstrike.log", "data/house-ads", "data/Bell Rush.mp4",
                           "config/settings.json.part"})
    EXPECT_FALSE(fs::exists(root / gone)) << gone;
  EXPECT_EQ(ReadFile(root / "data/analytics.jsonl"), "{\"event\":\"old\"}\n");
  auto prefs = engine::SqlitePreferenceStore::Open(root / "data");
  for (const auto& [key, value] : kPreferences) {
    const engine::PreferenceValue* kept = prefs->Find(key);
    ASSERT_NE(kept, nullptr) << key;
    EXPECT_EQ(*kept, value) << key;
  }
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Moved " + (root / "data/settings.json")));

  // Once moved, a second start finds nothing to do.
  EXPECT_EQ(Migrate(), 0);
  EXPECT_EQ(ReadFile(root / "config/settings.json"), settings);
}

TEST_F(OldLayoutTest, ASettingsFileAlreadyInItsNewPlaceWinsAndTheOldOneStays) {
  std::ofstream(root / "data/settings.json") << "old";
  std::ofstream(root / "config/settings.json") << "new";
  // The refused move is not counted, and neither file is overwritten.
  EXPECT_EQ(Migrate(), 0);
  EXPECT_EQ(ReadFile(root / "config/settings.json"), "new");
  EXPECT_EQ(ReadFile(root / "data/settings.json"), "old");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "already exists"));
}

// The copy cannot be written (the config folder is a file): the original stays, whole.
TEST_F(OldLayoutTest, AMoveThatFailsLeavesTheOriginalUntouched) {
  std::ofstream(root / "data/settings.json") << "precious";
  // fs::remove deletes a folder only when it is empty, which config still is here; the path is
  // then free for the plain file that blocks the copy.
  fs::remove(root / "config");
  std::ofstream(root / "config") << "a file, not a folder";
  EXPECT_EQ(Migrate(), 0);
  EXPECT_EQ(ReadFile(root / "data/settings.json"), "precious");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "it stays where it was"));
}

// A data folder that is also the cache folder keeps its clips: they are the cache.
TEST_F(OldLayoutTest, NothingMovesOrGoesWhenTheFoldersAreOne) {
  std::ofstream(root / "data/settings.json") << "s";
  std::ofstream(root / "data/Bell Rush.mp4") << "clip";
  // This bypasses the fixture's Migrate to give one folder for all four roles. The settings file
  // is then its own destination, and deleting old clips would empty the cache in use.
  EXPECT_EQ(OldLayout::Migrate(root / "data", root / "data", root / "data", root / "data"), 0);
  EXPECT_TRUE(fs::exists(root / "data/settings.json"));
  EXPECT_TRUE(fs::exists(root / "data/Bell Rush.mp4"));
}

}  // namespace
