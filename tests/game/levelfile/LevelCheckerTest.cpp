/*
 * Runs LevelChecker over small levels written as JSON text and compares the messages it returns,
 * word for word and in order. A case holds fragments of a level; Load joins them into one text,
 * passes it through LevelLoader and hands the resulting LevelData to the checker. The loader
 * therefore has to accept the levels used here, and a change to its format or ranges can break
 * these tests too. The table of cases runs through one parameterized test; the tests after it look
 * at the order of problems, the split between warnings and errors, and the limit on the power-up.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/levelfile/LevelChecker.h"
#include "game/levelfile/LevelLoader.h"

namespace {

// A clean level: a flat track of 600 with a tester at 580; each case adds or changes one thing.
struct CheckCase {
  // The last three arguments have defaults, so a case spells out only what it changes. They are
  // positional: a case that sets the theme must repeat the finale and the track before it. The
  // finale fragment carries its own leading comma, because an empty string has to remove the field
  // and still leave valid JSON.
  CheckCase(const char* name_, std::string objects_, std::vector<std::string> expected_,
            std::string finale_ = R"(, "finale": {"kind": "tester", "z": 580})",
            std::string track_ = R"({"length": 600})", std::string theme_ = "")
      : name(name_),
        objects(std::move(objects_)),
        expected(std::move(expected_)),
        finale(std::move(finale_)),
        track(std::move(track_)),
        theme(std::move(theme_)) {}
  const char* name;
  // The inside of the objects array without its brackets: several objects are separated by commas,
  // and an empty string gives an empty array.
  std::string objects;
  std::vector<std::string> expected;  // empty: the rule holds
  std::string finale;
  std::string track;
  // Holds the bare word, since Load adds the quotes; empty leaves the field out of the text.
  std::string theme;
};

// A level that the loader refuses fails the test here, with the first problem as the message, so a
// mistake in a case's JSON is not taken for a failure of the checker.
LevelData Load(const CheckCase& c) {
  // The conditional has the type std::string, because one of its branches is one, and that is what
  // lets + join it to the plain literal before it. The theme fragment ends in a comma and the
  // finale fragment starts with one, so either can be left out without a stray comma.
  const std::string text = "{" + (c.theme.empty() ? "" : R"("theme": ")" + c.theme + R"(", )") +
                           R"("track": )" + c.track + R"(, "tuning": {"toObtainPowerUp": 10}, "objects": [)" +
                           c.objects + "]" + c.finale + "}";
  // The name has to be a level number with ".json", or the loader would report the name itself. It
  // is also the prefix of the expected lines.
  LevelLoader::Result result = LevelLoader::LoadText(text, "7.json");
  EXPECT_TRUE(result.Ok()) << (result.problems.empty() ? "" : result.problems[0].ToString());
  // EXPECT_TRUE does not leave the function, so there may be no level at this point; the blank
  // LevelData avoids dereferencing nothing.
  return result.Ok() ? *result.level : LevelData{};
}

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// CheckCase. Failures then show the case's name instead of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class LevelCheckerRule : public ::testing::TestWithParam<CheckCase> {};

// Comparing the whole list makes an extra problem fail a case just as a missing one does, so a
// case for one rule also shows that the other rules keep quiet about that level. With an empty
// expectation the level must pass without even a warning.
TEST_P(LevelCheckerRule, ReportsExactlyTheBrokenRule) {
  const std::vector<LevelProblem> problems = LevelChecker::Check(Load(GetParam()));
  std::vector<std::string> lines;
  for (const LevelProblem& p : problems) lines.push_back(p.ToString());
  EXPECT_EQ(lines, GetParam().expected);
}

// Ten partners before a wall, so walls in the cases below are fair.
const std::string TenPartners = R"({"kind": "partnerRow", "x": 0, "z": 20, "color": "Pink", "count": 10})";
// The pieces have to add up to the track's length, 300 + 20 + 280 = 600, or the loader refuses the
// level. The gap covers z 300 up to 320 but not 320 itself, so a finale at 310 is reported and one
// at 320 is not.
const std::string Gap = R"({"length": 600, "segments": [{"length": 300}, {"kind": "gap", "length": 20}, )"
                        R"({"length": 280}]})";

// Several cases sit on either side of a limit, so a small shift of the limit breaks one of them. A
// wall of 10 columns is 15 wide: at x = 0 it just fits from -7.5 to 7.5, at x = 1 it ends at 8.5.
// Walls take partners in order of z, not of the file: out of 15, the wall at z = 100 takes 10,
// which leaves 5 for the one at z = 200, though that is listed first. The case names become test
// names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Rules, LevelCheckerRule,
    ::testing::Values(
        CheckCase{"CleanLevel", R"({"kind": "diamond", "x": 0, "z": 100})", {}},
        // The finale exists, the track reaches it, and it stands on ground.
        CheckCase{"NoFinale",
                  "",
                  {R"(7.json: the level has no finale (add "finale" with the kind "tester" or "boss"))"},
                  ""},
        CheckCase{"FinalePastTheTrack",
                  "",
                  {"7.json: /finale/z: the finale at z = 650 lies past the end of the track at z = 600"},
                  R"(, "finale": {"kind": "boss", "z": 650})"},
        CheckCase{"FinaleAtTheVeryEnd", "", {}, R"(, "finale": {"kind": "boss", "z": 600})"},
        CheckCase{"FinaleOnAGap",
                  "",
                  {"7.json: /finale/z: the finale at z = 310 stands on a gap in the track (z 300 to 320)"},
                  R"(, "finale": {"kind": "tester", "z": 310})",
                  Gap},
        CheckCase{"FinaleWhereAGapEnds", "", {}, R"(, "finale": {"kind": "tester", "z": 320})", Gap},
        // Nothing beyond the finale, nothing in its approach.
        CheckCase{"ObjectBeyondTheFinale",
                  R"({"kind": "obstacle", "x": 0, "z": 590, "mode": "spin"})",
                  {"7.json: /objects/0: the obstacle at z = 590 lies beyond the finale at z = 580"}},
        CheckCase{
            "ObjectInTheApproach",
            R"({"kind": "diamond", "x": 0, "z": 575})",
            {"7.json: /objects/0: the diamond at z = 575 lies in the finale's approach (z 570 to 580 must "
             "stay clear)"}},
        CheckCase{"ObjectJustBeforeTheApproach", R"({"kind": "diamond", "x": 0, "z": 570})", {}},
        CheckCase{"LavaRunningIntoTheApproach",
                  R"({"kind": "lava", "x": 0, "z": 560, "length": 15, "width": 6})",
                  {"7.json: /objects/0: the lava from z 560 to 575 reaches into the finale's approach (z 570 "
                   "to 580 "
                   "must stay clear)"}},
        // Everything within the track's width and length.
        CheckCase{
            "WallWiderThanTheTrackWhereItStands",
            TenPartners + R"(, {"kind": "brickWall", "x": 1, "z": 100, "rows": 3, "columns": 10})",
            {"7.json: /objects/1: the brick wall from x -6.5 to 8.5 reaches outside the track (x -7.5 to "
             "7.5)"}},
        CheckCase{"WallSpanningTheTrack",
                  TenPartners + R"(, {"kind": "brickWall", "x": 0, "z": 100, "rows": 3, "columns": 10})",
                  {}},
        CheckCase{"LavaOverTheEdge",
                  R"({"kind": "lava", "x": -4, "z": 100, "length": 10, "width": 8})",
                  {"7.json: /objects/0: the lava from x -8 to 0 reaches outside the track (x -7.5 to 7.5)"}},
        CheckCase{"RowSideBySideOffTheTrackToldOnce",  // x -1, 2, 5, 8, 11: the first one off is told
                  R"({"kind": "partnerRow", "x": 5, "z": 100, "color": "Pink", "count": 5, "spacing": 3,
                      "along": "x"})",
                  {"7.json: /objects/0: the partner at x = 8 lies outside the track (x -7.5 to 7.5)"}},
        CheckCase{"LinePastTheEndOfTheTrack",
                  R"({"kind": "diamondLine", "x": 0, "z": 590, "count": 5, "spacing": 5})",
                  {R"(7.json: the level has no finale (add "finale" with the kind "tester" or "boss"))",
                   "7.json: /objects/0: the diamond at z = 605 lies past the end of the track at z = 600"},
                  ""},
        CheckCase{
            "PastTheEndIsNotAlsoBeyondTheFinale",
            R"({"kind": "lava", "x": 0, "z": 550, "length": 60, "width": 4})",
            {"7.json: /objects/0: the lava from z 550 to 610 reaches past the end of the track at z = 600"}},
        CheckCase{"ButtonOffTheTrackEdgeIsFine",
                  R"({"kind": "buttonGate", "x": 0, "z": 100, "button": {"x": 7.5, "z": 80}})",
                  {}},
        // The hero's start stays clear.
        CheckCase{"PartnerWhereTheHeroStands",
                  R"({"kind": "partner", "x": 0, "z": 2, "color": "Pink"})",
                  {"7.json: /objects/0: the partner at z = 2 lies where the hero starts (z 0 to 5 must stay "
                   "clear)"}},
        CheckCase{"PartnerJustAfterTheStart", R"({"kind": "partner", "x": 0, "z": 5, "color": "Pink"})", {}},
        CheckCase{"CameraTriggerAtTheStart",
                  R"({"kind": "camRaise", "z": 0})",
                  {"7.json: /objects/0: the camera raiser at z = 0 lies where the hero starts (z 0 to 5 must "
                   "stay clear)"}},
        // A gate's button comes before the gate.
        CheckCase{"ButtonAfterItsGate",
                  R"({"kind": "buttonGate", "x": 0, "z": 100, "button": {"x": 0, "z": 100}})",
                  {"7.json: /objects/0/button: the button at z = 100 must come before its gate at z = 100"}},
        // Brick walls need ten partners each that the hero could have gathered.
        CheckCase{
            "WallWithNinePartnersBefore",
            R"({"kind": "partnerRow", "x": 0, "z": 20, "color": "Pink", "count": 9},
                     {"kind": "partner", "x": 0, "z": 200, "color": "Pink"},
                     {"kind": "brickWall", "x": 0, "z": 100, "rows": 2, "columns": 10})",
            {"7.json: /objects/2: warning: the brick wall at z = 100 takes 10 partners, but the hero can "
             "have at most 9 by then"}},
        CheckCase{
            "SecondWallAfterTheFirstTookItsShare",
            R"({"kind": "partnerGrid", "x": 0, "z": 20, "color": "Pink", "rows": 3, "columns": 5},
                     {"kind": "brickWall", "x": 0, "z": 200, "rows": 2, "columns": 10},
                     {"kind": "brickWall", "x": 0, "z": 100, "rows": 2, "columns": 10})",
            {"7.json: /objects/1: warning: the brick wall at z = 200 takes 10 partners, but the hero can "
             "have at most 5 by then"}},
        // A lone gate after a lone gate of its colour does nothing.
        CheckCase{
            "SameGateTwice",
            R"({"kind": "colorGate", "x": 0, "z": 100, "color": "Green"},
                     {"kind": "colorGate", "x": 0, "z": 200, "color": "Green"})",
            {R"(7.json: /objects/1: warning: the "Green" colour gate at z = 200 repeats the single "Green" )"
             R"(gate at z = 100 before it)"}},
        CheckCase{"GateAfterAChoice",
                  R"({"kind": "colorGate", "x": -4, "z": 100, "color": "Green"},
                     {"kind": "colorGate", "x": 4, "z": 100, "color": "Pink"},
                     {"kind": "colorGate", "x": 0, "z": 200, "color": "Green"})",
                  {}},
        CheckCase{"GatesChangingColour",
                  R"({"kind": "colorGate", "x": 0, "z": 100, "color": "Green"},
                     {"kind": "colorGate", "x": 0, "z": 200, "color": "Pink"},
                     {"kind": "colorGate", "x": 0, "z": 300, "color": "Green"})",
                  {}},
        // Scenery stands beside the track and fits the theme.
        CheckCase{
            "TreeOnTheTrack",
            R"({"kind": "scenery", "x": 3, "z": 100, "prop": "tree"})",
            {"7.json: /objects/0: the tree at x = 3 stands on the track (scenery stands 8.5 or more from "
             "the middle)"}},
        CheckCase{"TreeBesideTheTrack", R"({"kind": "scenery", "x": -8.5, "z": 100, "prop": "tree"})", {}},
        CheckCase{"CactusInTheSnow",
                  R"({"kind": "scenery", "x": 12, "z": 100, "prop": "cactus"})",
                  {R"(7.json: /objects/0: warning: the cactus does not fit the "snow" theme (it belongs to )"
                   R"("desert"))"},
                  R"(, "finale": {"kind": "tester", "z": 580})",
                  R"({"length": 600})",
                  "snow"},
        CheckCase{"CactusInTheDesert",
                  R"({"kind": "scenery", "x": 12, "z": 100, "prop": "cactus"})",
                  {},
                  R"(, "finale": {"kind": "tester", "z": 580})",
                  R"({"length": 600})",
                  "desert"},
        CheckCase{"TreeInTheSnow",
                  R"({"kind": "scenery", "x": 12, "z": 100, "prop": "tree"})",
                  {},
                  R"(, "finale": {"kind": "tester", "z": 580})",
                  R"({"length": 600})",
                  "snow"},
        // Floating props float on water.
        CheckCase{"BobWithoutWater",
                  R"({"kind": "bob", "x": 12, "z": 100, "prop": "boat"})",
                  {"7.json: /objects/0: warning: the boat at x = 12, z = 100 has no water under it"}},
        CheckCase{"BobOnTheOtherSide",
                  R"({"kind": "water", "z": 50, "length": 100, "side": "left"},
                     {"kind": "bob", "x": 12, "z": 100, "prop": "buoy"})",
                  {"7.json: /objects/1: warning: the buoy at x = 12, z = 100 has no water under it"}},
        CheckCase{"BobOnItsWater",
                  R"({"kind": "water", "z": 50, "length": 100, "side": "right"},
                     {"kind": "bob", "x": 12, "z": 100, "prop": "buoy"})",
                  {}},
        CheckCase{"BobInAGap",
                  R"({"kind": "bob", "x": 0, "z": 310, "prop": "log"})",
                  {},
                  R"(, "finale": {"kind": "tester", "z": 580})",
                  Gap}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The objects stand in the opposite order to the one in which the cases above group their rules:
// scenery, then the hero's start, then the track's width. Findings returned rule by rule in that
// order would fail here. They have to come by index in the objects array, behind the problem that
// belongs to no object.
TEST(LevelChecker, ProblemsComeInFileOrderAfterTheLevelWideOnes) {
  // The name and the expected list stay empty because this test does not use them. The last
  // argument takes the finale away, which gives the level-wide problem.
  CheckCase c{"",
              R"({"kind": "scenery", "x": 0, "z": 100, "prop": "rock"},
                     {"kind": "diamond", "x": 0, "z": 1},
                     {"kind": "lava", "x": 5, "z": 100, "length": 10, "width": 6})",
              {},
              ""};
  std::vector<std::string> lines;
  for (const LevelProblem& p : LevelChecker::Check(Load(c))) lines.push_back(p.ToString());
  // The lava is centred on x = 5 and 6 wide, so it covers 2 to 8 and passes the edge at 7.5.
  const std::vector<std::string> expected = {
      R"(7.json: the level has no finale (add "finale" with the kind "tester" or "boss"))",
      "7.json: /objects/0: the rock at x = 0 stands on the track (scenery stands 8.5 or more from the "
      "middle)",
      "7.json: /objects/1: the diamond at z = 1 lies where the hero starts (z 0 to 5 must stay clear)",
      "7.json: /objects/2: the lava from x 2 to 8 reaches outside the track (x -7.5 to 7.5)"};
  EXPECT_EQ(lines, expected);
}

// A boat without water draws only a warning, which AnyError must not count. Taking the finale away
// adds an error beside it, and one error is enough to turn the answer.
TEST(LevelChecker, WarningsAloneLeaveTheLevelPlayable) {
  CheckCase c{"", R"({"kind": "bob", "x": 12, "z": 100, "prop": "boat"})", {}};
  const std::vector<LevelProblem> problems = LevelChecker::Check(Load(c));
  // An ASSERT, since reading problems[0] below needs the entry to exist.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_TRUE(problems[0].warning);
  EXPECT_FALSE(LevelProblem::AnyError(problems));
  // Load builds the text from the fragments at each call, so the level has to be loaded again for
  // this change to count.
  c.finale = "";
  EXPECT_TRUE(LevelProblem::AnyError(LevelChecker::Check(Load(c))));
}

}  // namespace

namespace {

// The hero's growth has a ceiling, and the figures put it at 2: 16 steps of 0.125, the step used
// when increaseRate is left out, or 4 steps of 0.5. Needing a 17th partner, or a 5th at 0.5, asks
// for growth that no longer comes. Steps of 0.3 go from 1.8 to 2.1 and jump over the ceiling, so
// even 40 partners draw no warning.
TEST(LevelChecker, WarnsWhenThePowerUpNeedsMorePartnersThanTheHeroCanGrowBy) {
  struct Case {
    // The whole tuning object as JSON, so that a case can leave increaseRate out.
    const char* tuning;
    bool warned;
  };
  const Case cases[] = {
      {R"({"toObtainPowerUp": 16})", false},                        // 0.125 steps land on the cap at 16
      {R"({"toObtainPowerUp": 17})", true},
      {R"({"toObtainPowerUp": 40, "increaseRate": 0.3})", false},   // 0.3 steps never land on it
      {R"({"toObtainPowerUp": 5, "increaseRate": 0.5})", true},     // capped after 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tuning);
    // The std::string around the first literal is needed: without it both operands of + would be
    // char pointers, which does not compile.
    const std::string text = std::string(R"({"track": {"length": 600}, "tuning": )") + c.tuning +
                             R"(, "objects": [], "finale": {"kind": "tester", "z": 580}})";
    LevelLoader::Result result = LevelLoader::LoadText(text, "7.json");
    // Ends the whole test at the first text the loader refuses, before the level is dereferenced.
    ASSERT_TRUE(result.Ok());
    bool warned = false;
    // Only a warning that names this field counts, so other findings about these levels neither
    // satisfy nor upset the check.
    for (const LevelProblem& p : LevelChecker::Check(*result.level))
      if (p.warning && p.ToString().find("/tuning/toObtainPowerUp") != std::string::npos) warned = true;
    EXPECT_EQ(warned, c.warned);
  }
}

}  // namespace
