/*
 * Runs the command-line parser on made-up argument lists and checks the options, the returned
 * status and the text on both streams. Parse, the helper here, adds the program name and gathers
 * all of these into one Parsed. An empty status means the run goes on, while a status with a value
 * means it ends there, with 0 for help and version and kUsageError for a mistake.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// out and err hold what the parser wrote to each stream, kept apart so that a test can tell which
// one a message went to.
struct Parsed {
  std::optional<int> status;
  Options options;
  std::string out, err;
};

Parsed Parse(std::vector<const char*> args) {
  // The parser expects the program name in argv[0], so it goes in front of the caller's arguments.
  // args is a copy, and the caller's list is left as it was.
  args.insert(args.begin(), "bellstrike");
  Parsed parsed;
  std::ostringstream out, err;
  parsed.status = CommandLine::Parse(static_cast<int>(args.size()), args.data(), parsed.options, out, err);
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

TEST(CommandLine, ReadsEveryValueItTakes) {
  // Several values sit on a limit: 4294967295 is the largest 32-bit seed, and --frames 0 is the
  // lowest count accepted, distinct from the default of -1.
  const Parsed p = Parse({"--headless", "--play", "4", "--level", "7", "--seed", "4294967295", "--skill", "mixed",
                          "--goal", "lose", "--data-dir", "d", "--data-root", "r", "--frames", "0"});
  // This asks whether the optional holds a value, so even a status of 0 would fail. The error text
  // is printed to show which argument was refused.
  ASSERT_FALSE(p.status) << p.err;
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.play, 4);
  EXPECT_TRUE(p.options.playRequested);
  EXPECT_EQ(p.options.playLevel, 7);
  EXPECT_EQ(p.options.seed, 4294967295u);
  EXPECT_EQ(p.options.skill, "mixed");
  EXPECT_EQ(p.options.goal, "lose");
  EXPECT_EQ(p.options.dataDir, "d");
  EXPECT_EQ(p.options.dataRoot, "r");
  EXPECT_EQ(p.options.frames, 0);

  const Parsed shot = Parse({"--screenshot", "s.png", "--at", "2.5", "--level", "3", "--goal", "shop"});
  ASSERT_FALSE(shot.status) << shot.err;
  EXPECT_EQ(shot.options.screenshot, "s.png");
  EXPECT_DOUBLE_EQ(shot.options.at, 2.5);
  EXPECT_EQ(shot.options.level, 3);
  EXPECT_FALSE(shot.options.playLevel);  // --level picks the autopilot's start only with --play
  EXPECT_FALSE(shot.options.playRequested);

  const Parsed revive = Parse({"--screenshot", "r.png", "--level", "5", "--at", "40", "--goal", "revive"});
  ASSERT_FALSE(revive.status) << revive.err;
  EXPECT_EQ(revive.options.goal, "revive");
}

TEST(CommandLine, DefaultsWithNoArguments) {
  const Parsed p = Parse({});
  ASSERT_FALSE(p.status);
  EXPECT_FALSE(p.options.headless);
  EXPECT_EQ(p.options.frames, -1);
  EXPECT_EQ(p.options.seed, 1u);
  EXPECT_FALSE(p.options.checkLevels);
}

TEST(CommandLine, CheckLevelsWithoutAFolderMeansTheGamesOwn) {
  const Parsed own = Parse({"--check-levels"});
  ASSERT_FALSE(own.status);
  // checkLevels is empty unless the flag is given, so its presence is asserted before it is
  // dereferenced below.
  ASSERT_TRUE(own.options.checkLevels);
  EXPECT_EQ(*own.options.checkLevels, "");
  const Parsed chosen = Parse({"--check-levels", "--levels-dir", "mine"});
  ASSERT_TRUE(chosen.options.checkLevels);
  EXPECT_EQ(*chosen.options.checkLevels, "mine");
}

TEST(CommandLine, HelpAndVersionEndTheRunWithStatusZero) {
  for (const char* flag : {"-h", "--help"}) {
    const Parsed p = Parse({flag});
    // An empty optional does not equal 0, so this also fails if the parser lets the run go on.
    EXPECT_EQ(p.status, 0);
    EXPECT_NE(p.out.find("Headless and autopilot:"), std::string::npos);
    EXPECT_NE(p.out.find("$XDG_STATE_HOME/bellstrike"), std::string::npos);
  }
  for (const char* flag : {"-v", "--version"}) {
    const Parsed p = Parse({flag});
    EXPECT_EQ(p.status, 0);
    // rfind from position 0 can match only at the very start, which makes it a prefix test; the
    // version that follows is left open.
    EXPECT_EQ(p.out.rfind("Bellstrike ", 0), 0u) << p.out;
  }
}

struct UsageCase {
  std::vector<const char*> args;
  const char* line;  // the whole line on standard error
};

TEST(CommandLine, UsageErrorsAreOneLineNamingTheFlagWithStatusTwo) {
  // A value that starts with a dash is not always a flag: "-3" is read as the value and quoted
  // back, while "--data-dir" after --frames counts as a missing value, so its message has no "not"
  // part.
  const UsageCase cases[] = {
      {{"--frames", "-3"}, "bellstrike: --frames takes a number of frames (0 or more), not \"-3\" (see bellstrike --help)\n"},
      {{"--frames", "--data-dir", "x"}, "bellstrike: --frames takes a number of frames (0 or more) (see bellstrike --help)\n"},
      {{"--data-dir", "--frames", "3"}, "bellstrike: --data-dir takes a folder (see bellstrike --help)\n"},
      {{"--frames", "1", "--frames", "2"}, "bellstrike: --frames is given more than once (see bellstrike --help)\n"},
      {{"--at", "inf"}, "bellstrike: --at takes seconds of game time (0 to 86400), not \"inf\" (see bellstrike --help)\n"},
      {{"--play", "1x"}, "bellstrike: --play takes a number of level attempts (1 or more), not \"1x\" (see bellstrike --help)\n"},
      {{"--seed", "1.5"}, "bellstrike: --seed takes a whole number from 0 to 4294967295, not \"1.5\" (see bellstrike --help)\n"},
      {{"--goal"}, "bellstrike: --goal takes win, lose, revive or shop (see bellstrike --help)\n"},
      {{"--fly"}, "bellstrike: unknown option --fly (see bellstrike --help)\n"},
      {{"--levels-dir", "x"}, "bellstrike: --levels-dir works only with --check-levels (see bellstrike --help)\n"},
  };
  for (const UsageCase& c : cases) {
    const Parsed p = Parse(c.args);
    EXPECT_EQ(p.status, CommandLine::kUsageError) << c.line;
    // Comparing the whole text also catches a second line or a missing newline.
    EXPECT_EQ(p.err, c.line);
    EXPECT_EQ(p.out, "");
  }
}

}  // namespace
