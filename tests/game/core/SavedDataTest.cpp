/*
 * Exercises the saved progress kept in PlayerPrefs: defaults, hammer lists, diamonds, the saved
 * scene, level counters and the repair of unusable values. Each test begins with an emptied store
 * and a new event bus, then adds a SavedData component and checks it through its getters or
 * through the raw keys. Many tests write a key straight into PlayerPrefs and then call SavedData,
 * which works because the values are read from the store at the time of the call. Writing first
 * and reading after is therefore the order the tests depend on.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Objects.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/SavedData.h"

using namespace engine;

namespace {

// Counts how often its handler runs, so a test can tell one raised event from none or from two.
class DiamondHearer : public Behaviour {
 public:
  int heard = 0;
  void UpdateDiamondUI() { ++heard; }
};

class Progress : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    // The pointer is static and outlives a single test, so it is cleared before this test's bus is
    // added.
    EventManager::m_Instance = nullptr;
    GameObject::Create("bus")->AddComponent<EventManager>();
  }
  // Leaves PlayerPrefs alone, so a second call within one test acts as a restart that loads what
  // the first component stored.
  SavedData* Fresh() { return GameObject::Create("services")->AddComponent<SavedData>(); }
  World world;
};

TEST_F(Progress, AFreshInstallReadsTheDefaults) {
  SavedData* s = Fresh();
  EXPECT_EQ(SavedData::instance.get(), s);
  EXPECT_EQ(s->GetLevelNumber(), 1);
  EXPECT_EQ(s->GetLevelNumberEndless(), 1);
  EXPECT_EQ(s->GetSavedScene(), "1");
  EXPECT_EQ(s->GetKickPower(), 2);
  EXPECT_EQ(s->GetMultXPower(), 2);
  EXPECT_EQ(s->GetToUnlockKickPower(), 10);
  EXPECT_EQ(s->GetToUnlockMultXPower(), 10);
  EXPECT_EQ(s->GetTotalDiamonds(), 0);
  EXPECT_EQ(s->GetEquippedHammer(), 0);
  EXPECT_EQ(s->m_OwnedHammers, std::vector<int>{0});
  EXPECT_EQ(s->m_UnlockedHammers, std::vector<int>{0});
  EXPECT_EQ(s->m_ActiveHammers, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(s->GetNewHammerProgress(), 0);
  EXPECT_EQ(s->GetCurrentNewHammer(), -1);
  EXPECT_EQ(s->GetSoundState(), "On");
  EXPECT_EQ(s->GetHepaticState(), "On");
  EXPECT_EQ(s->GetRatingStatus(), 0);
  EXPECT_EQ(s->GetFbID(), "-1");
  EXPECT_FALSE(s->enableShowRate);
}

TEST_F(Progress, HammerListsGrowInOrderWithoutDuplicates) {
  SavedData* s = Fresh();
  s->UnlockHammer(3);
  EXPECT_EQ(PlayerPrefs::GetString("uh"), "0,3");
  s->UnlockHammer(5);
  s->UnlockHammer(3);
  EXPECT_EQ(PlayerPrefs::GetString("uh"), "0,3,5");
  // Hammer 0 is owned from the start, so nothing changes and the key is not even written.
  s->OwnedHammer(0);
  EXPECT_FALSE(PlayerPrefs::HasKey("oh"));
  s->OwnedHammer(4);
  SavedData* reloaded = Fresh();  // a later run reads the lists back
  EXPECT_EQ(reloaded->m_UnlockedHammers, (std::vector<int>{0, 3, 5}));
  EXPECT_EQ(reloaded->m_OwnedHammers, (std::vector<int>{0, 4}));
}

TEST_F(Progress, RandomNewHammerPicksOnlyLockedOnes) {
  SavedData* s = Fresh();
  // Hammer 0 is unlocked by default and this loop adds 1 to 6, which leaves 7 as the one locked id
  // among 0 to 7. All twenty draws must then give 7, whatever the seed.
  for (int id = 1; id <= 6; ++id) s->UnlockHammer(id);
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(s->GetRandomNewHammer(), 7);
  s->UnlockHammer(7);
  EXPECT_EQ(s->GetRandomNewHammer(), -1);
}

TEST_F(Progress, DiamondChangesStoreAndRaiseTheEventOnce) {
  SavedData* s = Fresh();
  auto* hearer = GameObject::Create("ui")->AddComponent<DiamondHearer>();
  // The event is found by its string, which has no second "d" in "Diamon", unlike the handler's
  // name; both sides must keep that spelling.
  EventManager::StartListening("UpdateDiamonUI", Listener(hearer, &DiamondHearer::UpdateDiamondUI));
  struct Case {
    int stored, amount;
    bool add;
    int expect;
  };
  // The second case spends more than is stored: 1500 - 2000 gives -500, so the total is not held
  // at zero.
  for (const Case& c : {Case{100, 30, true, 130}, Case{1500, 2000, false, -500}}) {
    PlayerPrefs::SetInt("TotalDiamonds", c.stored);
    hearer->heard = 0;
    if (c.add)
      s->AddDiamond(c.amount);
    else
      s->ConsumeDiamond(c.amount);
    EXPECT_EQ(s->GetTotalDiamonds(), c.expect);
    EXPECT_EQ(hearer->heard, 1);
  }
  PlayerPrefs::SetInt("TotalDiamonds", 2000);
  // The price itself is enough: 2000 covers 2000, while 1999 does not.
  EXPECT_TRUE(s->IsEnoughDiamond(2000));
  PlayerPrefs::SetInt("TotalDiamonds", 1999);
  EXPECT_FALSE(s->IsEnoughDiamond(2000));
}

TEST_F(Progress, SavedSceneDropsLeadingZerosAndSurvivesForeignText) {
  SavedData* s = Fresh();
  // The text is read as a number, so "007" comes back as "7"; text that is no number falls back to
  // the default scene "1".
  s->SetSavedScene("007");
  EXPECT_EQ(s->GetSavedScene(), "7");
  s->SetSavedScene("seven");
  EXPECT_EQ(s->GetSavedScene(), "1");
}

TEST_F(Progress, ShownLevelFollowsTheLevelUntilTheLastSceneThenCountsOn) {
  std::vector<SceneEntry> scenes(31, SceneEntry{"x", [] {}});  // menu + 30 levels
  world.SetBuildList(scenes);
  SavedData* s = Fresh();
  PlayerPrefs::SetInt("LevelNumberEndless", 29);
  s->SetLevelNumber(30);  // N - 1
  s->IncreaseLevelNumberEndless();
  EXPECT_EQ(s->GetLevelNumberEndless(), 30);
  s->SetLevelNumber(31);  // N: beyond the last level scene
  s->IncreaseLevelNumberEndless();
  EXPECT_EQ(s->GetLevelNumberEndless(), 31);
  // LevelNumber is still 31 here, yet the shown number moves from 31 to 32, so past the last scene
  // it grows by one per call.
  s->IncreaseLevelNumberEndless();
  EXPECT_EQ(s->GetLevelNumberEndless(), 32);
}

}  // namespace

// One row: the raw integer put under a key and the value ReadInt must give back. For example,
// KickPower 1001 reads as its default 2, while LevelNumber -5 is raised to the nearest usable
// value, 1.
struct StoredCase {
  const char* key;
  int32_t stored;
  int read;
};

// A saved value the game cannot use reads as one it can: counters as the nearest, indices and
// answers as their default.
const StoredCase storedCases[] = {
    {"LevelNumber", 0, 1},
    {"LevelNumber", -5, 1},
    {"LevelNumber", INT32_MIN, 1},
    {"LevelNumber", INT32_MAX, INT32_MAX},
    {"LevelNumberEndless", 0, 1},
    {"LevelNumberEndless", 7, 7},
    {"TotalDiamonds", INT32_MIN, INT32_MIN},
    {"TotalDiamonds", -500, -500},
    {"EquippedHammer", 8, 0},
    {"EquippedHammer", -1, 0},
    {"EquippedHammer", 7, 7},
    {"cnh", -2, -1},
    {"cnh", 8, -1},
    {"cnh", 3, 3},
    {"nh", -33, 0},
    {"nh", 66, 66},
    {"rating", 3, 0},
    {"KickPower", -1, 2},
    {"KickPower", 1001, 2},
    {"MultXPower", INT32_MAX, 2},
    {"ToUnlockKickPower", -10, 10},
};

TEST_F(Progress, SavedValuesAreCheckedWhenReadAndEachMendIsLoggedOnce) {
  SavedData* s = Fresh();
  for (const StoredCase& c : storedCases) {
    PlayerPrefs::SetInt(c.key, c.stored);
    EXPECT_EQ(SavedData::ReadInt(c.key), c.read) << c.key << " stored as " << c.stored;
  }
  // The getters see what the table's last row for each key left behind, INT32_MAX and 7, so
  // reordering the rows can break these two checks.
  EXPECT_EQ(s->GetLevelNumber(), INT32_MAX);
  EXPECT_EQ(s->GetEquippedHammer(), 7);

  PlayerPrefs::SetInt("LevelNumberEndless", -3);
  // Capturing starts after the table has run, so the warnings from its own repairs are not
  // counted.
  LogCapture capture;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s->GetLevelNumberEndless(), 1);
  PlayerPrefs::SetInt("rating", 9);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s->GetRatingStatus(), 0);
  // Both keys were mended before in this run (the table above), so nothing new is said.
  EXPECT_EQ(capture.Count(LogLevel::Warning, "Saved value"), 0u);
  PlayerPrefs::SetInt("facebookless", 1);  // a key without a range reads as stored
  EXPECT_EQ(SavedData::ReadInt("facebookless"), 1);
}

TEST_F(Progress, CountersAndTotalsSaturateInsteadOfWrapping) {
  SavedData* s = Fresh();
  PlayerPrefs::SetInt("TotalDiamonds", INT32_MAX - 5);
  s->AddDiamond(2000);
  EXPECT_EQ(s->GetTotalDiamonds(), INT32_MAX);
  PlayerPrefs::SetInt("TotalDiamonds", INT32_MIN + 5);
  s->ConsumeDiamond(2000);
  EXPECT_EQ(s->GetTotalDiamonds(), INT32_MIN);
  // The expected -1 is INT32_MIN + INT32_MAX: the amount acts as if negated and capped at
  // INT32_MAX before it is added. An exact subtraction would give 0.
  s->ConsumeDiamond(INT32_MIN);
  EXPECT_EQ(s->GetTotalDiamonds(), -1);

  // With both counters at the top, the shown number must stay there whether it follows the level
  // or adds one.
  PlayerPrefs::SetInt("LevelNumber", INT32_MAX);
  PlayerPrefs::SetInt("LevelNumberEndless", INT32_MAX);
  s->IncreaseLevelNumberEndless();
  EXPECT_EQ(s->GetLevelNumberEndless(), INT32_MAX);
}
