// A child process writes preferences and dies without warning; whatever it reported as written
// must be in the file afterwards, and the file must open cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

constexpr int kWrites = 400;

std::string TextFor(int i) {
  return "value " + std::to_string(i) + std::string(static_cast<size_t>(i % 50), '!');
}

// In the child: writes kWrites rounds of keys and reports each finished round through the pipe.
[[noreturn]] void WriteUntilStopped(const std::string& folder, int reportFd) {
  Log::SetQuiet(true);
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder));
  for (int i = 0; i < kWrites; ++i) {
    PlayerPrefs::SetInt("int" + std::to_string(i), i * 7 - 3);
    PlayerPrefs::SetFloat("float" + std::to_string(i), i * 0.5f);
    PlayerPrefs::SetString("text" + std::to_string(i), TextFor(i));
    PlayerPrefs::SetInt("round", i);  // one key rewritten again and again
    if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(2);
  }
  ::_exit(0);  // no destructors: the store is never closed
}

// Runs the child and kills it once it has reported `killAfter` rounds (or lets it finish when
// killAfter is kWrites). Returns the last round it reported.
int RunChild(const std::string& folder, int killAfter) {
  int fds[2];
  if (::pipe(fds) != 0) return -2;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    WriteUntilStopped(folder, fds[1]);
  }
  ::close(fds[1]);
  int last = -1, round;
  while (::read(fds[0], &round, sizeof round) == sizeof round) {
    last = round;
    if (last + 1 == killAfter) {
      ::kill(child, SIGKILL);
      break;
    }
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return last;
}

class SqliteDurabilityTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    PlayerPrefs::Use(nullptr);
    Log::SetQuiet(false);
  }
  test::TempFolder folder;
};

TEST_P(SqliteDurabilityTest, EveryReportedWriteSurvivesTheDeathOfTheProcess) {
  PlayerPrefs::Use(nullptr);  // this process holds no connection to the file across the fork
  const int last = RunChild(folder.path(), GetParam());
  ASSERT_GE(last, 0);
  ASSERT_GE(last + 1, std::min(GetParam(), kWrites));

  LogCapture capture;
  PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path()));
  EXPECT_TRUE(capture.lines().empty()) << "the file did not open cleanly";
  for (int i = 0; i <= last; ++i) {
    ASSERT_EQ(PlayerPrefs::GetInt("int" + std::to_string(i), INT32_MIN), i * 7 - 3) << i;
    ASSERT_EQ(PlayerPrefs::GetFloat("float" + std::to_string(i), -1.0f), i * 0.5f) << i;
    ASSERT_EQ(PlayerPrefs::GetString("text" + std::to_string(i)), TextFor(i)) << i;
  }
  // The child may have gone further than it reported, never less.
  EXPECT_GE(PlayerPrefs::GetInt("round", -1), last);
}

// Killed after the first round, mid-run, near the end; and one run that simply exits unclosed.
INSTANTIATE_TEST_SUITE_P(KillPoints, SqliteDurabilityTest, ::testing::Values(1, 37, 250, kWrites));

}  // namespace
}  // namespace engine
