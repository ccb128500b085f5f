// The thirty level files the game ships with: each loads and keeps every design rule, the set has
// the shape the progression relies on (scenes "1" to "30", a boss every fifth level, runs of a
// sensible length that get harder), it uses every object kind and theme, and every level's scene
// builds and runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scenes/HeroPrefab.h"
#include "game/levelfile/LevelChecker.h"
#include "game/levelfile/LevelObjectReader.h"
#include "game/scenes/LevelScenes.h"
#include "game/core/GameMaster.h"
#include "game/finale/BossFight.h"
#include "game/finale/StrengthTester.h"
#include "game/level/Diamond.h"
#include "game/level/Enemy.h"
#include "game/player/PlayerManager.h"
#include "tests/game/finale/LargestHammer.h"

using namespace engine;

namespace {

constexpr int kLevels = 30;
constexpr float kRunSpeed = 30.0f;  // the hero's units per second at a speed rate of 1

// Loaded once: thirty files are read by every test below.
const std::vector<LevelScenes::Level>& Shipped() {
  static const std::vector<LevelScenes::Level> levels = [] {
    LogCapture quiet;  // problems are asserted below, not printed
    return LevelScenes::LoadAll();
  }();
  return levels;
}

const LevelData& Data(int number) { return *Shipped()[static_cast<size_t>(number - 1)].data; }

bool IsBossLevel(int number) { return number % 5 == 0; }

float RunSeconds(const LevelData& level) {
  return level.finale->z / (kRunSpeed * level.tuning.speedRate);
}

// Things that can end a run or cost partners, for the difficulty of a level.
int Hazards(const LevelData& l) {
  return static_cast<int>(l.obstacles.size() + l.buttonGates.size() + l.swingLeaves.size() +
                          l.brickWalls.size() + l.traps.size() + l.rotators.size() + l.lavas.size());
}

TEST(ShippedLevels, ThirtyFilesLoadAndKeepEveryDesignRule) {
  const std::vector<LevelScenes::Level>& levels = Shipped();
  ASSERT_EQ(levels.size(), static_cast<size_t>(kLevels));
  for (int n = 1; n <= kLevels; ++n) {
    const LevelScenes::Level& level = levels[static_cast<size_t>(n - 1)];
    SCOPED_TRACE(level.file);
    EXPECT_EQ(level.number, n);
    EXPECT_TRUE(level.Playable());
    // Warnings too: a shipped level has no design smell left.
    for (const LevelProblem& p : level.problems) ADD_FAILURE() << p.ToString();
  }
}

TEST(ShippedLevels, SceneListIsTheMenuThenLevelsOneToThirty) {
  std::vector<SceneEntry> scenes = LevelScenes::BuildList(Shipped());
  ASSERT_EQ(scenes.size(), static_cast<size_t>(kLevels + 1));
  EXPECT_EQ(scenes[0].name, LevelScenes::MenuName);
  for (int n = 1; n <= kLevels; ++n) EXPECT_EQ(scenes[static_cast<size_t>(n)].name, std::to_string(n));
}

TEST(ShippedLevels, BossEveryFifthLevelAndTheStrengthTesterElsewhere) {
  ASSERT_EQ(Shipped().size(), static_cast<size_t>(kLevels));
  for (int n = 1; n <= kLevels; ++n) {
    ASSERT_TRUE(Data(n).finale) << n;
    EXPECT_EQ(Data(n).finale->kind, IsBossLevel(n) ? FinaleKind::Boss : FinaleKind::Tester) << n;
  }
}

TEST(ShippedLevels, EachRunLastsFifteenToFortySeconds) {
  ASSERT_EQ(Shipped().size(), static_cast<size_t>(kLevels));
  for (int n = 1; n <= kLevels; ++n) {
    const LevelData& level = Data(n);
    SCOPED_TRACE(level.file);
    EXPECT_GE(level.finale->z, 450.0f);
    EXPECT_LE(level.finale->z, 1200.0f);
    EXPECT_GE(RunSeconds(level), 15.0f);
    EXPECT_LE(RunSeconds(level), 40.0f);
    // The finale's stage stands on the track's last stretch.
    EXPECT_LE(level.finale->z, level.track.length);
  }
}

// The strength tester's strike is tested up to a hand hammer of kLargestHammer: no run of a tester
// level can grow one larger, even taking every partner at the full size step.
TEST(ShippedLevels, NoTesterRunGrowsAHammerBeyondTheLargestTheStrikeIsTestedWith) {
  ASSERT_EQ(Shipped().size(), static_cast<size_t>(kLevels));
  const HeroTuning hero;
  for (int n = 1; n <= kLevels; ++n) {
    const LevelData& level = Data(n);
    if (level.finale->kind != FinaleKind::Tester) continue;
    const float step = level.tuning.increaseRate.value_or(hero.increaseRate);
    const float largest = hero.startScale + step * static_cast<float>(level.partners.size());
    EXPECT_LE(largest, finale_test::kLargestHammer) << level.file;
  }
}

TEST(ShippedLevels, LaterLevelsAreFasterAndHoldMoreHazards) {
  ASSERT_EQ(Shipped().size(), static_cast<size_t>(kLevels));
  for (int n = 2; n <= kLevels; ++n) {
    EXPECT_GE(Data(n).tuning.speedRate, Data(n - 1).tuning.speedRate) << n;
    EXPECT_GE(Data(n).finale->z, Data(n - 1).finale->z) << n;
  }
  // By tens: the hazards per level grow from one block of levels to the next.
  auto average = [](int from, int to) {
    int sum = 0;
    for (int n = from; n <= to; ++n) sum += Hazards(Data(n));
    return static_cast<float>(sum) / static_cast<float>(to - from + 1);
  };
  EXPECT_LT(average(1, 10), average(11, 20));
  EXPECT_LT(average(11, 20), average(21, 30));
  // Level 1 teaches: the helping hand is shown there only.
  EXPECT_TRUE(Data(1).tuning.shouldHelp);
  for (int n = 2; n <= kLevels; ++n) EXPECT_FALSE(Data(n).tuning.shouldHelp) << n;
}

// Read from the files themselves: rows, grids and lines are gone once the loader expanded them.
TEST(ShippedLevels, EveryObjectKindPropThemeAndSegmentIsUsed) {
  std::map<std::string, std::set<std::string>> used;  // field -> values, e.g. "kind" -> {"lava", …}
  for (const LevelScenes::Level& level : Shipped()) {
    std::ifstream in(level.file);
    const nlohmann::json file = nlohmann::json::parse(in);
    used["theme"].insert(file.at("theme").get<std::string>());
    for (const nlohmann::json& o : file.at("objects")) {
      const std::string kind = o.at("kind").get<std::string>();
      used["kind"].insert(kind);
      if (o.contains("mode")) used["mode"].insert(o.at("mode").get<std::string>());
      if (o.contains("side")) used["side"].insert(o.at("side").get<std::string>());
      if (o.contains("prop")) used[kind + " prop"].insert(o.at("prop").get<std::string>());
      if (o.contains("color")) used["color"].insert(o.at("color").get<std::string>());
    }
    if (file.at("track").contains("segments"))
      for (const nlohmann::json& s : file.at("track").at("segments"))
        used["segment"].insert(s.value("kind", "flat"));
  }
  auto all = [](const auto& names) { return std::set<std::string>(names.begin(), names.end()); };
  EXPECT_EQ(used["kind"], all(LevelObjectReader::KindNames));
  EXPECT_EQ(used["theme"], all(LevelThemeNames));
  EXPECT_EQ(used["mode"], all(ObstacleModeNames));
  EXPECT_EQ(used["side"], all(WaterSideNames));
  EXPECT_EQ(used["rotator prop"], all(RotatorPropNames));
  EXPECT_EQ(used["bob prop"], all(BobPropNames));
  EXPECT_EQ(used["scenery prop"], all(SceneryPropNames));
  EXPECT_EQ(used["segment"], all(SegmentKindNames));
  EXPECT_EQ(used["color"], all(ColorNames));
}

TEST(ShippedLevels, SceneryLinesBothSidesOfEveryTrack) {
  for (const LevelScenes::Level& level : Shipped()) {
    SCOPED_TRACE(level.file);
    ASSERT_TRUE(level.Playable());
    const LevelData& l = *level.data;
    // Beside the track stands scenery, or floats a prop on water.
    auto beside = [&](bool left) {
      const bool scenery = std::any_of(l.scenery.begin(), l.scenery.end(),
                                       [&](const SceneryData& s) { return (s.x < 0) == left; });
      const bool afloat = std::any_of(l.bobs.begin(), l.bobs.end(), [&](const BobData& b) {
        return (b.x < -LevelSizes::TrackHalfWidth && left) || (b.x > LevelSizes::TrackHalfWidth && !left);
      });
      return scenery || afloat;
    };
    EXPECT_TRUE(beside(true));
    EXPECT_TRUE(beside(false));
    // Something to gather all the way: partners and diamonds in the first and the last third.
    const float third = l.finale->z / 3;
    auto within = [](const auto& list, float z0, float z1) {
      return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.z >= z0 && p.z < z1; });
    };
    EXPECT_TRUE(within(l.partners, 0, third) && within(l.partners, 2 * third, l.finale->z));
    EXPECT_TRUE(within(l.diamonds, 0, third) && within(l.diamonds, 2 * third, l.finale->z));
  }
}

// ---------------------------------------------------------------------------------------------
// Every level's scene, as the game's build list makes it, built and run for a while.

class ShippedLevelScenes : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    RenderSettings::Reset();
    ScriptedInput::Install();
  }

  World world;
  LogCapture log;
};

TEST_P(ShippedLevelScenes, BuildsWithEveryObjectAndItsFinaleAndRunsCleanly) {
  const int n = GetParam();
  ASSERT_EQ(Shipped().size(), static_cast<size_t>(kLevels));
  const LevelData& data = Data(n);
  world.SetBuildList(LevelScenes::BuildList(Shipped()));
  world.LoadSceneNow(n);
  for (int i = 0; i < 120; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(world.activeSceneName(), std::to_string(n));
  EXPECT_NE(GameMaster::instance.get(), nullptr);
  ASSERT_NE(PlayerManager::instance.get(), nullptr);
  EXPECT_EQ(GameMaster::instance->toObtainPowerUp, data.tuning.toObtainPowerUp);
  EXPECT_EQ(FindObjectsOfType<Enemy>().size(), data.partners.size());
  EXPECT_EQ(GameMaster::instance->partners.size(), data.partners.size());
  EXPECT_EQ(FindObjectsOfType<Diamond>().size(), data.diamonds.size());
  if (IsBossLevel(n)) {
    EXPECT_NE(FindObjectOfType<BossFight>(), nullptr);
    EXPECT_EQ(FindObjectOfType<StrengthTester>(), nullptr);
  } else {
    EXPECT_NE(FindObjectOfType<StrengthTester>(), nullptr);
    EXPECT_EQ(FindObjectOfType<BossFight>(), nullptr);
  }
  // Standing at the start, the hero is untouched by anything placed on the track.
  EXPECT_NE(PlayerManager::instance->myPAS, PlayerManager::PlayerAnimationState::Dead);
  for (const LogLine& line : log.lines())
    if (line.level != LogLevel::Info) ADD_FAILURE() << line.text;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevelScenes, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
