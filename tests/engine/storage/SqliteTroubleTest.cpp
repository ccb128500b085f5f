// The system refuses the preferences file for a while (a full disk, a read-only folder, another game
// on the same folder) or the game dies in the middle of a batch: nothing that can be read is set
// aside, nothing acknowledged is lost, and a batch lands whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool AnyBrokenFile(const std::string& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".broken-") != std::string::npos) return true;
  return false;
}

void StoreProgress(const std::string& folder, int level) {
  std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(folder);
  store->Set("LevelNumber", level);
  store->Set("TotalDiamonds", 1234);
}

// A small real disk, so "full" is the kernel's answer and not a mock's.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& at) : at(at) {
    mounted = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=256k") == 0;
  }
  ~SmallDisk() {
    if (mounted) ::umount2(at.c_str(), MNT_DETACH);
  }
  bool mounted = false;

  // Fills what is left, byte by byte at the end, so no write of any size fits.
  void Fill() {
    std::FILE* filler = std::fopen((at + "/filler").c_str(), "wb");
    std::vector<char> block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::clearerr(filler);
    while (std::fputc('f', filler) != EOF && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }
  void Free() { fs::remove(at + "/filler"); }

 private:
  std::string at;
};

class SqliteTroubleTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    PlayerPrefs::Use(nullptr);
    Log::SetQuiet(false);
  }
  test::TempFolder folder;
};

TEST_F(SqliteTroubleTest, AFullDiskKeepsTheProgressReadsItAndWritesOnceThereIsRoom) {
  SmallDisk disk(folder.path());
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
  StoreProgress(folder.path(), 4);
  disk.Fill();

  LogCapture capture;
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber", 1), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds"), 1234);
  PlayerPrefs::SetInt("LevelNumber", 5);
  PlayerPrefs::SetInt("TotalDiamonds", 1300);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 5);
  EXPECT_NE(PlayerPrefs::SavingProblem(), "");
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, "moved it to"));
  EXPECT_FALSE(AnyBrokenFile(folder.path()));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "not being saved") ||
              capture.Contains(LogLevel::Error, "will not be saved"));

  disk.Free();
  PlayerPrefs::Save();
  EXPECT_EQ(PlayerPrefs::SavingProblem(), "");
  PlayerPrefs::Use(nullptr);
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds"), 1300);
  EXPECT_EQ(PlayerPrefs::SavingProblem(), "");
}

TEST_F(SqliteTroubleTest, AStoreThatFillsTheDiskMidRunKeepsEveryWriteForLater) {
  SmallDisk disk(folder.path());
  if (!disk.mounted) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << std::strerror(errno);
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path()));
  PlayerPrefs::SetInt("LevelNumber", 2);
  disk.Fill();
  // Big enough that it cannot fit into any slack SQLite kept.
  for (int i = 0; i < 20; ++i) PlayerPrefs::SetString("text" + std::to_string(i), std::string(8000, 'x'));
  PlayerPrefs::SetInt("LevelNumber", 3);
  EXPECT_NE(PlayerPrefs::SavingProblem(), "");
  disk.Free();
  PlayerPrefs::SetInt("TotalDiamonds", 7);  // the next write takes everything pending with it
  EXPECT_EQ(PlayerPrefs::SavingProblem(), "");
  PlayerPrefs::Use(nullptr);
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("text19"), std::string(8000, 'x'));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds"), 7);
}

// Root reads and writes everywhere; a user without rights on the folder is what a player meets.
// Returns the child's exit status, or -1 when the test cannot change user.
int RunAsNobody(const std::function<int()>& body) {
  if (::geteuid() != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(SqliteTroubleTest, AReadOnlyFolderIsReadAndNothingIsSetAside) {
  StoreProgress(folder.path(), 4);
  ::chmod(folder.path().c_str(), 0755);
  const std::string file = folder / "prefs.sqlite";
  const auto sizeBefore = fs::file_size(file);
  const int status = RunAsNobody([&] {
    Log::SetQuiet(true);
    LogCapture capture;
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(folder.path());
    const PreferenceValue* level = store->Find("LevelNumber");
    if (!level || std::get<int32_t>(*level) != 4) return 1;
    if (store->SavingProblem().find("cannot be written") == std::string::npos) return 2;
    if (!capture.Contains(LogLevel::Error, "for writing")) return 3;
    store->Set("LevelNumber", 5);  // kept for the run, written never
    if (std::get<int32_t>(*store->Find("LevelNumber")) != 5) return 4;
    if (capture.Contains(LogLevel::Warning, "moved it to")) return 5;
    return 0;
  });
  if (status == -1) GTEST_SKIP() << "needs root to run a part as a user without rights";
  ASSERT_NE(status, 100) << "could not become nobody";
  EXPECT_EQ(status, 0) << "failed check " << status;
  EXPECT_FALSE(AnyBrokenFile(folder.path()));
  EXPECT_EQ(fs::file_size(file), sizeBefore);
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 4);
}

TEST_F(SqliteTroubleTest, ASecondGameOnTheFolderReadsButDoesNotSaveUntilTheFirstHasGone) {
  StoreProgress(folder.path(), 6);
  std::unique_ptr<PreferenceStore> first = SqlitePreferenceStore::Open(folder.path());
  EXPECT_EQ(first->SavingProblem(), "");
  LogCapture capture;
  std::unique_ptr<PreferenceStore> second = SqlitePreferenceStore::Open(folder.path());
  EXPECT_NE(second->SavingProblem().find("another Bellstrike"), std::string::npos);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "another Bellstrike"));
  ASSERT_NE(second->Find("LevelNumber"), nullptr);
  EXPECT_EQ(std::get<int32_t>(*second->Find("LevelNumber")), 6);

  second->Set("TotalDiamonds", 1);  // refused: the first game owns the folder
  first->Set("TotalDiamonds", 2000);
  first.reset();
  second->RetryPendingWrites();  // the folder is free now
  EXPECT_EQ(second->SavingProblem(), "");
  second.reset();
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 6);
}

TEST_F(SqliteTroubleTest, SavedRowsOfTheWrongShapeReadAsTheirDefaultOrTheNearestNumber) {
  StoreProgress(folder.path(), 2);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db,
               "INSERT INTO prefs VALUES ('textInt', 'int', 'abc'), ('realInt', 'int', 2.5), "
               "('huge', 'int', 99999999999), ('tiny', 'int', -99999999999), ('nullInt', 'int', NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  struct Case {
    const char* key;
    int32_t read;
  };
  const Case cases[] = {{"textInt", -7}, {"realInt", -7}, {"nullInt", -7}, {"huge", INT32_MAX}, {"tiny", INT32_MIN}};
  LogCapture capture;
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path()));
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -7), c.read) << c.key;
    EXPECT_EQ(capture.Count(LogLevel::Warning, std::string("\"") + c.key + "\""), 1u) << c.key;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 2);
  EXPECT_FALSE(AnyBrokenFile(folder.path()));
}

// In the child: a batch of `steps` writes, killed after `killAfter` of them (steps + 1: after the
// batch ended). Every value of the batch is the round number.
constexpr int kSteps = 5;

void RunBatchChild(const std::string& folder, int killAfter) {
  const pid_t child = ::fork();
  if (child == 0) {
    Log::SetQuiet(true);
    PlayerPrefs::Use(SqlitePreferenceStore::Open(folder));
    {
      PlayerPrefs::Batch batch;
      for (int step = 0; step < kSteps; ++step) {
        if (step == killAfter) ::raise(SIGKILL);
        PlayerPrefs::SetInt("step" + std::to_string(step), 2);
      }
      if (killAfter == kSteps) ::raise(SIGKILL);
    }
    ::raise(SIGKILL);  // after the batch: it must all be there
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

TEST_F(SqliteTroubleTest, AKillAtAnyPointOfABatchLeavesItAllOrNothing) {
  for (int killAfter = 0; killAfter <= kSteps + 1; ++killAfter) {
    test::TempFolder place;
    {
      std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(place.path());
      for (int step = 0; step < kSteps; ++step) store->Set("step" + std::to_string(step), 1);
    }
    RunBatchChild(place.path(), killAfter);
    std::unique_ptr<PreferenceStore> store = SqlitePreferenceStore::Open(place.path());
    const int expected = killAfter > kSteps ? 2 : 1;
    for (int step = 0; step < kSteps; ++step) {
      const PreferenceValue* value = store->Find("step" + std::to_string(step));
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(std::get<int32_t>(*value), expected) << "killed after " << killAfter << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace engine
