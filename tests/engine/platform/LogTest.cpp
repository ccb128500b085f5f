#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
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
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] hello\n[warning] careful\n[error] broken\n");

  Log::SetQuiet(true);
  LogCapture capture;
  ::testing::internal::CaptureStderr();
  Log::Warning("silent");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(capture.Contains("silent"));
}

TEST_F(LogTest, FileAppendsAcrossOpensAndHasEveryLineAtOnce) {
  test::TempFolder folder;
  const std::string path = folder / "bellstrike.log";
  Log::Info("not in the file: opened later");
  ASSERT_TRUE(Log::OpenFile(path));
  Log::Info("first run");
  Log::CloseFile();
  ASSERT_TRUE(Log::OpenFile(path));
  Log::Error("second run");
  // Read while still open: nothing may wait in a buffer.
  EXPECT_EQ(ReadFile(path), "[info] first run\n[error] second run\n");
  Log::CloseFile();
  Log::Info("closed");
  EXPECT_EQ(ReadFile(path), "[info] first run\n[error] second run\n");
}

TEST_F(LogTest, OpeningAnImpossibleFileFailsWithAnError) {
  LogCapture capture;
  test::TempFolder folder;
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
  for (std::thread& worker : workers) worker.join();

  EXPECT_EQ(capture.Count("worker "), size_t{threads * perThread});
  std::ifstream file(folder / "threads.log");
  int fileLines = 0;
  for (std::string line; std::getline(file, line); ++fileLines)
    ASSERT_EQ(line.rfind("[info] worker ", 0), 0u) << line;
  EXPECT_EQ(fileLines, threads * perThread);
}

}  // namespace
}  // namespace engine
