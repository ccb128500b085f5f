/*
 * Exercises the SQLite file behind PlayerPrefs: values surviving a restart, damaged files, locked
 * files and unusable folders. Tests write through PlayerPrefs, then use Reopen to drop the store
 * and load the file again, so later reads come from disk and not from memory. Damage is done to
 * the file directly, with raw bytes or a separate SQLite connection. LogCapture and BrokenFiles
 * then show whether the store moved the file aside, fell back to memory or carried on.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SqlitePreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    PlayerPrefs::Use(nullptr);
    Log::SetQuiet(false);
  }

  // Closing and opening again, as a restart of the game does.
  void Reopen() {
    // Must come first: the argument of the next call is evaluated before Use runs, so the new
    // connection would otherwise open while the old one still holds the file.
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path()));
  }

  // Lists the database files that were moved aside. Their -wal and -shm companions are left out,
  // so one broken database counts once. The order is whatever the directory iterator gives.
  std::vector<fs::path> BrokenFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("prefs.sqlite.broken-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
        found.push_back(entry.path());
    }
    return found;
  }

  std::string dbPath() const { return folder / "prefs.sqlite"; }

  test::TempFolder folder;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are written out
  // before the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(SqlitePreferenceStoreTest, EveryTypeRoundTripsAcrossARestart) {
  const std::string unicode = "Ünïcødé ✓ ハンマー";
  // The explicit length keeps the embedded NUL; without it the string would end after "a".
  const std::string withNul("a\0b", 3);
  const std::string longText(200000, 'x');
  // Pasted into a statement unescaped, this key would close the literal and drop the table. It has
  // to come back as ordinary text.
  const std::string sqlKey = "x'); DROP TABLE prefs; --";
  Reopen();
  EXPECT_TRUE(fs::exists(dbPath()));
  PlayerPrefs::SetInt("min", INT32_MIN);
  PlayerPrefs::SetInt("max", INT32_MAX);
  PlayerPrefs::SetInt("cnh", -1);
  PlayerPrefs::SetFloat("tenth", 0.1f);
  PlayerPrefs::SetFloat("negativeZero", -0.0f);
  PlayerPrefs::SetFloat("tiny", FLT_TRUE_MIN);
  PlayerPrefs::SetFloat("huge", FLT_MAX);
  PlayerPrefs::SetFloat("infinite", -INFINITY);
  // SQLite turns a NaN bound as a floating-point value into NULL, so this one needs care to
  // survive storage.
  PlayerPrefs::SetFloat("nan", NAN);
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetString("unicode", unicode);
  PlayerPrefs::SetString("nul", withNul);
  PlayerPrefs::SetString("long", longText);
  PlayerPrefs::SetString(sqlKey, "quoted \"value\" with 'quotes'");
  PlayerPrefs::SetString(unicode, "unicode key");
  PlayerPrefs::SetInt("changed", 7);
  PlayerPrefs::SetString("changed", "now text");

  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT32_MAX);
  EXPECT_EQ(PlayerPrefs::GetInt("cnh"), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
  // -0.0f compares equal to 0.0f, so the sign bit is checked instead. The positive default makes a
  // missing key fail as well.
  EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negativeZero", 1.0f)));
  EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), FLT_TRUE_MIN);
  EXPECT_EQ(PlayerPrefs::GetFloat("huge"), FLT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("infinite"), -INFINITY);
  // NaN is unequal to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
  EXPECT_EQ(PlayerPrefs::GetString("unicode"), unicode);
  EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
  EXPECT_EQ(PlayerPrefs::GetString("long"), longText);
  EXPECT_EQ(PlayerPrefs::GetString(sqlKey), "quoted \"value\" with 'quotes'");
  EXPECT_EQ(PlayerPrefs::GetString(unicode), "unicode key");
  // The text replaced the integer in the file too: the old 7 must not reappear after the restart.
  EXPECT_EQ(PlayerPrefs::GetInt("changed", -5), -5);
  EXPECT_EQ(PlayerPrefs::GetString("changed"), "now text");
}

TEST_F(SqlitePreferenceStoreTest, DeletionsAreKeptAcrossARestart) {
  Reopen();
  PlayerPrefs::SetInt("KickPower", 3);
  PlayerPrefs::SetInt("MultXPower", 4);
  PlayerPrefs::DeleteKey("KickPower");
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("KickPower"));
  EXPECT_EQ(PlayerPrefs::GetInt("MultXPower"), 4);

  PlayerPrefs::DeleteAll();
  // Written after the wipe, so it must survive; a deletion applied late or out of order would take
  // it along.
  PlayerPrefs::SetString("after", "wipe");
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("MultXPower"));
  EXPECT_EQ(PlayerPrefs::GetString("after"), "wipe");
}

TEST_F(SqlitePreferenceStoreTest, AWriteIsInTheFileBeforeTheCallReturns) {
  Reopen();
  PlayerPrefs::SetInt("LevelNumber", 12);
  // A second connection, as after a crash, sees it while the first is still open.
  std::unique_ptr<PreferenceStore> other = SqlitePreferenceStore::Open(folder.path());
  const PreferenceValue* value = other->Find("LevelNumber");
  // Stops the test before the null pointer would be dereferenced.
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(std::get<int32_t>(*value), 12);
}

TEST_F(SqlitePreferenceStoreTest, OpensAMissingFolder) {
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder / "new/data"));
  PlayerPrefs::SetInt("rating", 2);
  EXPECT_TRUE(fs::exists(folder / "new/data/prefs.sqlite"));
}

// A way to spoil the preferences file. The function gets the path before any store has been opened
// there, so it creates the file itself.
struct BrokenCase {
  const char* name;
  std::function<void(const std::string& path)> spoil;
};

// A real preferences file with enough rows to span several pages.
void WriteValidFile(const std::string& folder) {
  // The store is destroyed on return. Closing the last connection moves the write-ahead log into
  // the main file, so damage done afterwards hits the real rows. 300 values of 100 bytes make at
  // least 30,000 bytes, more than seven pages of 4096.
  std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(folder);
  for (int i = 0; i < 300; ++i) store->Set("key" + std::to_string(i), std::string(100, 'v'));
}

void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

const BrokenCase brokenCases[] = {
    {"Garbage", [](const std::string& path) { WriteBytes(path, std::string(5000, '\x5a') + "not sqlite"); }},
    {"Truncated",
     [](const std::string& path) {
       WriteValidFile(fs::path(path).parent_path());
       // Keeps the first 4096-byte page and 1000 bytes of the next, so the header is intact but
       // the rows behind it are gone.
       fs::resize_file(path, 4096 + 1000);
     }},
    {"DamagedPages",
     [](const std::string& path) {
       WriteValidFile(fs::path(path).parent_path());
       std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
       // Skips the first two pages and overwrites bytes 8192 to 16383. The file still starts like
       // a proper database, so a look at the header alone would not reveal the damage.
       file.seekp(4096 * 2);
       file << std::string(4096 * 2, '\xff');
     }},
    {"ForeignTable", [](const std::string& path) { RunSql(path, "CREATE TABLE prefs (a, b)"); }},
    {"DirectoryInTheWay", [](const std::string& path) { fs::create_directory(path); }},
};

// The base fixture already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class BrokenFileTest : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, IsMovedAsideWithAWarningAndPlayGoesOnWithDefaults) {
  const std::string path = dbPath();
  GetParam().spoil(path);
  // Taken before opening, for comparison with the moved file. The directory case has no bytes, so
  // the comparison is skipped for it.
  const std::string originalBytes = fs::is_regular_file(path) ? ReadBytes(path) : "";

  LogCapture capture;
  Reopen();
  EXPECT_EQ(capture.Count(LogLevel::Warning, "moved it to " + path + ".broken-"), 1u);
  EXPECT_FALSE(capture.Contains(LogLevel::Error, ""));
  const std::vector<fs::path> broken = BrokenFiles();
  ASSERT_EQ(broken.size(), 1u);
  if (!originalBytes.empty()) {
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
    EXPECT_TRUE(ReadBytes(broken[0]) == originalBytes) << "the broken file was changed";
  }

  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 1), 1);
  // Some cases held a valid key0 before they were damaged; nothing is salvaged from a broken file.
  EXPECT_FALSE(PlayerPrefs::HasKey("key0"));
  PlayerPrefs::SetInt("LevelNumber", 2);
  Reopen();  // the fresh file is a real, lasting store
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 1), 2);
  // Still one warning after the second Reopen, so the replacement file opened without complaint.
  EXPECT_EQ(capture.Count(LogLevel::Warning, ""), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenFileTest, ::testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, StaleJournalBesideABrokenFileIsNotReplayedIntoTheFreshOne) {
  // A genuine write-ahead log, taken from another store while it was open.
  test::TempFolder other;
  std::unique_ptr<PreferenceStore> ghostStore = SqlitePreferenceStore::Open(other.path());
  ghostStore->Set("ghost", 1);
  // Copied while the other store is open, because closing its last connection would normally
  // remove the log.
  fs::copy_file(other / "prefs.sqlite-wal", dbPath() + "-wal");
  ghostStore.reset();
  WriteBytes(dbPath(), std::string(5000, '\x5a'));

  Reopen();
  // Had the log stayed beside the new database under its old name, SQLite could have applied it
  // and brought this key in.
  EXPECT_FALSE(PlayerPrefs::HasKey("ghost"));
  EXPECT_EQ(BrokenFiles().size(), 1u);
  PlayerPrefs::SetInt("kept", 1);
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("ghost"));
}

TEST_F(SqlitePreferenceStoreTest, BreakingTwiceKeepsBothBrokenFiles) {
  WriteBytes(dbPath(), "first");
  Reopen();
  // Releases the fresh database before its file is overwritten.
  PlayerPrefs::Use(nullptr);
  WriteBytes(dbPath(), "second");
  Reopen();
  std::vector<std::string> contents;
  for (const fs::path& file : BrokenFiles()) contents.push_back(ReadBytes(file));
  // Directory order is unspecified, so the contents are sorted before comparing. Finding both
  // means the second move did not replace the first file.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SqlitePreferenceStoreTest, RowOfUnknownTypeIsSkippedNotFatal) {
  Reopen();
  PlayerPrefs::SetInt("kept", 5);
  PlayerPrefs::Use(nullptr);
  // Adds a row with a type name the store does not know, through a separate connection while no
  // store is open.
  RunSql(dbPath(), "INSERT INTO prefs (key, type, value) VALUES ('odd', 'blob', x'00')");
  LogCapture capture;
  Reopen();
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"odd\""));
  // One odd row costs that row alone; the file stays in place and its other values still load.
  EXPECT_TRUE(BrokenFiles().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("odd"));
}

TEST_F(SqlitePreferenceStoreTest, FileLockedByAnotherGameIsNotMovedAside) {
  Reopen();
  PlayerPrefs::SetInt("TotalDiamonds", 500);
  PlayerPrefs::Use(nullptr);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath().c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
      SQLITE_OK);

  LogCapture capture;
  Reopen();
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "preferences will not be saved"));
  // A locked file is healthy, so moving it away would lose the player's saved values.
  EXPECT_TRUE(BrokenFiles().empty());
  PlayerPrefs::SetInt("TotalDiamonds", 10);  // memory only
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  Reopen();
  // The 500 stored before the lock is back, and the 10 written meanwhile never reached the file.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds"), 500);
}

TEST_F(SqlitePreferenceStoreTest, UnusableFolderFallsBackToMemoryWithAnError) {
  WriteBytes(folder / "occupied", "a file where the folder should be");
  LogCapture capture;
  // The path names a regular file, so no folder can be created or opened there.
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder / "occupied"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "preferences will not be saved"));
  // Nothing was moved aside, so the error comes without the warning that the broken-file tests
  // expect.
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, ""));
  PlayerPrefs::SetInt("LevelNumber", 3);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 3);
}

}  // namespace
}  // namespace engine
