/*
 * Checks what callers of PlayerPrefs can rely on: typed reads, defaults, deletion and overwriting.
 * The parameterised tests run once on a memory store and once on an SQLite store, installed
 * through PlayerPrefs::Use before each test and dropped afterwards. That store is shared by the
 * whole process, so each test has to install its own or start from Use(nullptr), which gives an
 * empty memory store. The last two tests cover that fallback and the logging of a read with the
 * wrong type.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

// Every behaviour of PlayerPrefs must be the same whichever store backs it.
enum class Backing { Memory, Sqlite };

class PlayerPrefsTest : public ::testing::TestWithParam<Backing> {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    if (GetParam() == Backing::Memory)
      PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
    else
      PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path()));
  }
  void TearDown() override {
    // Drops the SQLite store while its folder still exists; the folder member is destroyed after
    // TearDown.
    PlayerPrefs::Use(nullptr);
    Log::SetQuiet(false);
  }

  test::TempFolder folder;
};

// One write and what each of the three typed reads must then return. At most one of the optionals
// is set, because a value is visible through its own type alone.
struct TypedCase {
  const char* name;
  std::function<void()> write;   // what is stored under "key" before reading
  std::optional<int32_t> asInt;  // nullopt: the read gives its default
  std::optional<float> asFloat;
  std::optional<std::string> asString;
};

const TypedCase typedCases[] = {
    {"Absent", [] {}, {}, {}, {}},
    {"Int", [] { PlayerPrefs::SetInt("key", 5); }, 5, {}, {}},
    {"ZeroIntBeatsTheDefault", [] { PlayerPrefs::SetInt("key", 0); }, 0, {}, {}},
    {"Float", [] { PlayerPrefs::SetFloat("key", 2.5f); }, {}, 2.5f, {}},
    {"IntegralFloatIsNoInt", [] { PlayerPrefs::SetFloat("key", 3.0f); }, {}, 3.0f, {}},
    {"NumericStringIsNotParsed", [] { PlayerPrefs::SetString("key", "12"); }, {}, {}, "12"},
    {"EmptyStringBeatsTheDefault", [] { PlayerPrefs::SetString("key", ""); }, {}, {}, ""},
    {"LastTypeWritten",
     [] {
       PlayerPrefs::SetInt("key", 1);
       // The second write replaces both value and type, so the integer read falls back to its
       // default.
       PlayerPrefs::SetString("key", "On");
     },
     {},
     {},
     "On"},
    {"DeletedKey",
     [] {
       PlayerPrefs::SetInt("key", 1);
       PlayerPrefs::DeleteKey("key");
     },
     {},
     {},
     {}},
    {"OtherCaseIsAnotherKey", [] { PlayerPrefs::SetInt("Key", 4); }, {}, {}, {}},
};

TEST_P(PlayerPrefsTest, ReadsGiveTheStoredValueOnlyForItsOwnType) {
  for (const TypedCase& c : typedCases) {
    SCOPED_TRACE(c.name);
    // The cases share one store and mostly one key, so leftovers from the previous case would
    // change the result.
    PlayerPrefs::DeleteAll();
    c.write();
    // No case stores -9, -9.5 or "default", so a returned default cannot be mistaken for a stored
    // value.
    EXPECT_EQ(PlayerPrefs::GetInt("key", -9), c.asInt.value_or(-9));
    EXPECT_EQ(PlayerPrefs::GetFloat("key", -9.5f), c.asFloat.value_or(-9.5f));
    EXPECT_EQ(PlayerPrefs::GetString("key", "default"), c.asString.value_or("default"));
    // The optionals are tested for presence, not value: a stored 0 or empty string still counts as
    // an existing key.
    EXPECT_EQ(PlayerPrefs::HasKey("key"), c.asInt || c.asFloat || c.asString);
  }
}

TEST_P(PlayerPrefsTest, DefaultsWithoutAnArgumentAreZeroAndEmpty) {
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_P(PlayerPrefsTest, DeleteKeyLeavesOthersAndDeleteAllClearsEverything) {
  PlayerPrefs::SetInt("TotalDiamonds", 130);
  PlayerPrefs::SetString("SoundState", "Off");
  PlayerPrefs::SetFloat("volume", 0.25f);

  PlayerPrefs::DeleteKey("SoundState");
  // Deleting a key that does not exist must leave the other entries alone.
  PlayerPrefs::DeleteKey("never written");
  EXPECT_FALSE(PlayerPrefs::HasKey("SoundState"));
  EXPECT_EQ(PlayerPrefs::GetString("SoundState", "On"), "On");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds"), 130);

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalDiamonds"));
  EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
  PlayerPrefs::SetInt("LevelNumber", 2);  // the store still works after a wipe
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 1), 2);
}

TEST_P(PlayerPrefsTest, WriteIsSeenByTheNextReadAndSaveChangesNothing) {
  PlayerPrefs::SetInt("nh", 33);
  // The read inside the call must already see the first write: 33 + 33 = 66.
  PlayerPrefs::SetInt("nh", PlayerPrefs::GetInt("nh") + 33);
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::GetInt("nh"), 66);
}

INSTANTIATE_TEST_SUITE_P(Stores, PlayerPrefsTest, ::testing::Values(Backing::Memory, Backing::Sqlite),
                         [](const auto& info) {
                           // The returned name becomes the suffix of the test name, so a failure
                           // tells which store it happened on.
                           return info.param == Backing::Memory ? "Memory" : "Sqlite";
                         });

TEST(PlayerPrefsStoreTest, WithoutAStoreInstalledValuesLiveInMemory) {
  PlayerPrefs::Use(nullptr);
  PlayerPrefs::SetString("facebookId", "42");
  EXPECT_EQ(PlayerPrefs::GetString("facebookId", "-1"), "42");
  PlayerPrefs::Use(nullptr);  // a fresh memory store
  EXPECT_EQ(PlayerPrefs::GetString("facebookId", "-1"), "-1");
}

}  // namespace
}  // namespace engine

TEST(PlayerPrefsForm, AValueOfTheWrongFormReadsAsTheDefaultAndIsLoggedOnce) {
  engine::PlayerPrefs::Use(nullptr);
  engine::PlayerPrefs::SetString("KickPowerWrongForm", "lots");
  // Capturing starts after the write, so the single expected line has to come from the two reads
  // below.
  engine::LogCapture log;
  EXPECT_EQ(engine::PlayerPrefs::GetInt("KickPowerWrongForm", 2), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("KickPowerWrongForm", 2), 2);
  EXPECT_EQ(log.Count("KickPowerWrongForm"), 1);
}
