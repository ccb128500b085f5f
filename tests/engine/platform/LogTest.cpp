/*
 * Checks where a log line goes and in what form: to standard error unless quiet, to the open file,
 * and to each live LogCapture. Captures get the level and the bare text, while standard error and
 * the file get a timestamp and a level prefix; helpers check and strip the timestamp before texts
 * are compared. Quiet mode and the open file are shared by the whole process, so the fixture sets
 * them back after a test. Threads, kept files of earlier runs and a crash in a child process are
 * covered too.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    // A file left open would go on taking the lines of later tests in this process.
    Log::CloseFile();
    Log::SetQuiet(false);
  }
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "2026-12-26T01:38:03.125Z ": 'd' stands for a digit.
bool StartsWithTimestamp(const std::string& line) {
  const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ ";
  if (line.size() < shape.size()) return false;
  // The length check above keeps line[i] in range. The cast is needed because isdigit is undefined
  // for negative char values.
  for (size_t i = 0; i < shape.size(); ++i)
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != shape[i]) return false;
  return true;
}

// Lines as a file or standard error gets them, with each line's timestamp taken off (and checked).
std::string WithoutTimestamps(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    // The offending line is returned as the result, so the caller's comparison fails and shows it.
    if (!StartsWithTimestamp(line)) return "line without a timestamp: " + line;
    // 25 is the length of the timestamp's shape with its closing space. The newline is added even
    // where the input had none, as for the single lines of the thread test.
    out += line.substr(25) + "\n";
  }
  return out;
}

TEST_F(LogTest, CaptureRecordsLevelAndTextWithoutPrefix) {
  LogCapture capture;
  Log::Info("CURRENT LEVEL = 3");
  Log::Warning("No ad loaded");
  Log::Error("Download failed");

  const std::vector<LogLine> lines = capture.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].text, "CURRENT LEVEL = 3");
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[2].level, LogLevel::Error);
  EXPECT_EQ(lines[2].text, "Download failed");
}

TEST_F(LogTest, ContainsAndCountMatchPartsOfLinesAndCanFilterByLevel) {
  LogCapture capture;
  Log::Info("point bar = 12");
  Log::Info("point bar = 40");
  Log::Warning("point bar missing");

  EXPECT_TRUE(capture.Contains("point bar = "));
  // Three lines hold this text, two of them at Info, so the level filter below brings the count
  // from 3 down to 2.
  EXPECT_EQ(capture.Count("point bar"), 3u);
  EXPECT_EQ(capture.Count(LogLevel::Info, "point bar"), 2u);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "missing"));
  EXPECT_FALSE(capture.Contains(LogLevel::Error, "point bar"));
  EXPECT_FALSE(capture.Contains("boss"));

  capture.Clear();
  EXPECT_TRUE(capture.lines().empty());
  Log::Info("after clear");
  EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(LogTest, NestedCapturesEachSeeTheLinesOfTheirOwnLifetime) {
  LogCapture outer;
  Log::Info("before");
  {
    LogCapture inner;
    Log::Info("during");
    EXPECT_FALSE(inner.Contains("before"));
    EXPECT_TRUE(inner.Contains("during"));
  }
  // The inner capture is gone by now; its end must not detach the outer one, which has all three
  // lines.
  Log::Info("after");
  EXPECT_EQ(outer.lines().size(), 3u);
  EXPECT_TRUE(outer.Contains("during"));
}

TEST_F(LogTest, StandardErrorGetsPrefixedLinesUnlessQuiet) {
  Log::SetQuiet(false);
  ::testing::internal::CaptureStderr();
  Log::Info("hello");
  Log::Warning("careful");
  Log::Error("broken");
  // GetCapturedStderr also ends the capturing, so the quiet half of the test has to start it anew.
  EXPECT_EQ(WithoutTimestamps(::testing::internal::GetCapturedStderr()),
            "[info] hello\n[warning] careful\n[error] broken\n");

  Log::SetQuiet(true);
  LogCapture capture;
  ::testing::internal::CaptureStderr();
  Log::Warning("silent");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // Quiet stops standard error only; captures still get the line.
  EXPECT_TRUE(capture.Contains("silent"));
}

TEST_F(LogTest, FileAppendsAcrossOpensAndHasEveryLineAtOnce) {
  test::TempFolder folder;
  const std::string path = folder / "bellstrike.log";
  Log::Info("not in the file: opened later");
  ASSERT_TRUE(Log::OpenFile(path));
  Log::Info("first run");
  Log::CloseFile();
  // Opening the same path again must append: the first run's line is expected to be there still.
  ASSERT_TRUE(Log::OpenFile(path));
  Log::Error("second run");
  // Read while still open: nothing may wait in a buffer.
  EXPECT_EQ(WithoutTimestamps(ReadFile(path)), "[info] first run\n[error] second run\n");
  Log::CloseFile();
  Log::Info("closed");
  EXPECT_EQ(WithoutTimestamps(ReadFile(path)), "[info] first run\n[error] second run\n");
}

// A message given in parts reads as the parts joined, in a capture and in the file alike; with no
// capture attached, writing it allocates nothing, a long line too.
TEST_F(LogTest, AMessageInPartsIsJoinedAndWrittenWithoutAllocating) {
  test::TempFolder folder;
  const std::string path = folder / "bellstrike.log";
  ASSERT_TRUE(Log::OpenFile(path));
  const std::string name = "Yellow";
  {
    LogCapture log;
    Log::Info("playerManager.myColorName=", name);
    Log::Warning("a", "b", std::string_view("c"), name);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "playerManager.myColorName=Yellow");
    EXPECT_EQ(log.lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[1].text, "abcYellow");
  }
  // Built before the counting starts, since a string of 300 characters allocates by itself. The
  // capture's block has ended too, because recording lines takes memory.
  const std::string longPart(300, 'x');
  size_t allocations = 0;
  {
    alloc_count::Counting counting;
    Log::Info("-------------------------------      ", longPart);
    Log::Error("vibration: ", "vibrate ", "500", " ms");
    // The number is carried out of the block so that the checks below, which allocate, run after
    // the counter is gone.
    allocations = counting.allocations();
  }
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(WithoutTimestamps(ReadFile(path)),
            "[info] playerManager.myColorName=Yellow\n[warning] abcYellow\n[info] -------------------------------      " +
                longPart + "\n[error] vibration: vibrate 500 ms\n");
}

TEST_F(LogTest, OpeningAnImpossibleFileFailsWithAnError) {
  LogCapture capture;
  test::TempFolder folder;
  // The folders on the way do not exist, so the file cannot be created; the error has to name the
  // path.
  EXPECT_FALSE(Log::OpenFile(folder / "missing/folder/bellstrike.log"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "missing/folder/bellstrike.log"));
}

TEST_F(LogTest, LinesFromOtherThreadsAreAllRecordedWhole) {
  test::TempFolder folder;
  ASSERT_TRUE(Log::OpenFile(folder / "threads.log"));
  LogCapture capture;
  constexpr int threads = 4, perThread = 250;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < perThread; ++i)
        Log::Info("worker " + std::to_string(t) + " line " + std::to_string(i));
    });
  // All workers must be done before anything is counted, and destroying a thread that was not
  // joined would end the program.
  for (std::thread& worker : workers) worker.join();

  EXPECT_EQ(capture.Count("worker "), size_t{threads * perThread});
  std::ifstream file(folder / "threads.log");
  int fileLines = 0;
  // The prefix must stand right after the timestamp, at position 0 of the stripped line, so lines
  // written into each other fail here. In all 4 * 250 = 1000 lines are expected.
  for (std::string line; std::getline(file, line); ++fileLines)
    ASSERT_EQ(WithoutTimestamps(line).rfind("[info] worker ", 0), 0u) << line;
  EXPECT_EQ(fileLines, threads * perThread);
}

struct TimestampCase {
  long long seconds;
  long nanoseconds;
  const char* text;
};

TEST(LogTimestamp, IsTheUtcCalendarTimeWithMilliseconds) {
  // Nanoseconds are cut to milliseconds, not rounded: 999999999 gives .999 and leaves the second
  // alone, and 1000000 gives .001 with its leading zeros.
  const TimestampCase cases[] = {
      {0, 0, "1970-01-01T00:00:00.000Z "},
      {951782400, 999999999, "2000-02-29T00:00:00.999Z "},  // a leap day of a century leap year
      {1798249083, 125000000, "2026-12-26T01:38:03.125Z "},
      {4102444799, 1000000, "2099-12-31T23:59:59.001Z "},
  };
  for (const TimestampCase& c : cases) {
    // Room for the 25 characters and the closing zero.
    char text[32];
    Log::FormatTimestamp(c.seconds, c.nanoseconds, text);
    EXPECT_STREQ(text, c.text) << c.seconds;
  }
}

TEST_F(LogTest, EachRunGetsAFreshFileAndTheLastFiveAreKept) {
  test::TempFolder folder;
  for (int run = 1; run <= 7; ++run) {
    ASSERT_TRUE(Log::OpenRunFile(folder.path()));
    Log::Info("run " + std::to_string(run));
    Log::CloseFile();
  }
  // After seven runs the plain name holds run 7, and ages 1 to 4 hold runs 6, 5, 4 and 3; runs 1
  // and 2 are gone.
  EXPECT_EQ(WithoutTimestamps(ReadFile(folder / "bellstrike.log")), "[info] run 7\n");
  for (int age = 1; age <= 4; ++age)
    EXPECT_EQ(WithoutTimestamps(ReadFile(folder / ("bellstrike." + std::to_string(age) + ".log"))),
              "[info] run " + std::to_string(7 - age) + "\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "bellstrike.5.log"));
  // Counts the folder's entries, so a leftover under some other name would show as well.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 5);
}

// In a child process: the crash handler's last line reaches the file, and the signal still ends
// the process as it would have.
TEST_F(LogTest, AFatalSignalLeavesALastLineSayingSo) {
  test::TempFolder folder;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::OpenRunFile(folder.path());
    Log::InstallCrashHandler();
    Log::Info("about to fail");
    // The signal ends the child without unwinding, so its copy of `folder` is not destroyed and
    // the parent can still read the file.
    std::raise(SIGABRT);
    ::_exit(0);  // not reached
  }
  int status = 0;
  // The parent reads the file only after the child has ended, when its last line must have been
  // written.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  // WTERMSIG has a meaning only if a signal ended the child.
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
  }
  EXPECT_EQ(WithoutTimestamps(ReadFile(folder / "bellstrike.log")),
            "[info] about to fail\n[error] run ended: SIGABRT (abort)\n");
}

}  // namespace
}  // namespace engine
