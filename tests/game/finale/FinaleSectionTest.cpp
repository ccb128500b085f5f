// The finale section of a level file: what the loader reads and refuses, what the checker warns
// about, and the shipped and sample files that use it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levelfile/LevelChecker.h"
#include "game/levelfile/LevelLoader.h"
#include "game/scenes/LevelScenes.h"

namespace {

// Passes finale sections through two stages: LevelLoader, which refuses a malformed one, and
// LevelChecker, which only warns about a level that loads but plays badly. WithFinale wraps a
// section in a small level, and Lines turns the reported problems into text to compare whole, so
// the wording of each message is part of what is tested. The last test reads real files instead,
// one from the game's level folder and one from the test data folder named here.
const std::string Data = BELLSTRIKE_TEST_DATA;

// The rest of the level is fixed and valid, so a reported problem comes from the section passed
// in. The text is inserted as it is and may be any JSON value, which is how the array case gets
// through.
std::string WithFinale(const std::string& finale) {
  return R"({"track": {"length": 400}, "tuning": {"toObtainPowerUp": 10}, "objects": [], "finale": )" +
         finale + "}";
}

// Order is kept, so comparing the result checks the number and sequence of problems as well as
// their text.
std::vector<std::string> Lines(const std::vector<LevelProblem>& problems) {
  std::vector<std::string> lines;
  for (const LevelProblem& p : problems) lines.push_back(p.ToString());
  return lines;
}

// Each row pairs a section with its expected message, less the file name, which is put in front
// when comparing. Kind names are case-sensitive: "Boss" is refused, though with a suggestion. A
// field belonging to the other kind counts as unknown.
TEST(FinaleSection, BadSectionsAreRefusedNamingTheFileAndTheField) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"kind": "dragon", "z": 300})",
       R"(/finale/kind: "dragon" is not a finale kind (expected "tester" or "boss"))"},
      {R"({"kind": "Boss", "z": 300})",
       R"(/finale/kind: "Boss" is not a finale kind (expected "tester" or "boss"; did you mean "boss"?))"},
      {R"({"z": 300})", R"(/finale: missing field "kind")"},
      {R"({"kind": "tester"})", R"(/finale: missing field "z")"},
      {R"({"kind": "tester", "z": 300, "fixedPoint": 2.5})",
       "/finale/fixedPoint: expected an integer, got 2.5"},
      {R"({"kind": "tester", "z": 300, "fixedPoint": 21})",
       "/finale/fixedPoint: 21 is out of range (expected 0 to 20)"},
      {R"({"kind": "tester", "z": 300, "columnHeight": 50})",
       "/finale/columnHeight: 50 is out of range (expected 1 to 40)"},
      {R"({"kind": "tester", "z": 300, "health": 5})",
       R"(/finale/health: unknown field (expected "kind", "z", "fixedPoint" or "columnHeight"))"},
      {R"({"kind": "boss", "z": 300, "fixedPoint": 1})",
       R"(/finale/fixedPoint: unknown field (expected "kind", "z", "health", "damageRate" or "size"))"},
      {R"({"kind": "boss", "z": 300, "damageRate": 0})",
       "/finale/damageRate: 0 is out of range (expected more than 0 up to 1000)"},
      {R"({"kind": "boss", "z": 300, "health": -3})",
       "/finale/health: -3 is out of range (expected more than 0 up to 1000)"},
      {R"({"kind": "boss", "z": 300, "size": "big"})", R"(/finale/size: expected a number, got "big")"},
      {R"([{"kind": "boss", "z": 300}])", "/finale: expected an object, got an array"},
  };
  for (const auto& [finale, problem] : cases) {
    SCOPED_TRACE(finale);
    // The second argument only names the source in messages; the level itself comes from the text.
    const LevelLoader::Result result = LevelLoader::LoadText(WithFinale(finale), "levels/6.json");
    EXPECT_FALSE(result.Ok());
    // Comparing with a one-element list also fails if the same mistake is reported twice or brings
    // a second message along.
    EXPECT_EQ(Lines(result.problems), std::vector<std::string>{std::string("levels/6.json: ") + problem});
  }
}

// Only the required kind and z are given, so the other values checked here are the loader's
// defaults.
TEST(FinaleSection, EachKindReadsItsValuesWithTheirDefaults) {
  LevelLoader::Result tester = LevelLoader::LoadText(WithFinale(R"({"kind": "tester", "z": 350})"), "2.json");
  // Guards the reads below, which dereference the level and its finale.
  ASSERT_TRUE(tester.Ok());
  EXPECT_EQ(tester.level->finale->kind, FinaleKind::Tester);
  EXPECT_FLOAT_EQ(tester.level->finale->z, 350);
  EXPECT_EQ(tester.level->finale->fixedPoint, 0);
  EXPECT_FLOAT_EQ(tester.level->finale->columnHeight, 13);

  LevelLoader::Result boss = LevelLoader::LoadText(WithFinale(R"({"kind": "boss", "z": 350})"), "3.json");
  ASSERT_TRUE(boss.Ok());
  EXPECT_EQ(boss.level->finale->kind, FinaleKind::Boss);
  EXPECT_FLOAT_EQ(boss.level->finale->health, 10);
  EXPECT_FLOAT_EQ(boss.level->finale->damageRate, 1);
  EXPECT_FLOAT_EQ(boss.level->finale->size, 2);
  // At the defaults the boss takes 10 / 1 = 10 blows, well under the 42 a starting hero can land,
  // so no warning is due.
  EXPECT_TRUE(LevelChecker::Check(*boss.level).empty());
}

// A bell at 40 lies above the highest flight of 15.2, and one at 13 lies below a lowest flight of
// 15, so neither depends on the tap. For the boss, 200 health at 2 a blow makes 100 blows against
// a limit of 42.
TEST(FinaleSection, TheCheckerWarnsOfABellNoFlightOrEveryFlightRingsAndOfAnUnbeatableBoss) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"kind": "tester", "z": 350, "columnHeight": 40})",
       "/finale/columnHeight: warning: the bell at 40 never rings: the highest flight reaches 15.2"},
      {R"({"kind": "tester", "z": 350, "fixedPoint": 10})",
       "/finale/columnHeight: warning: the bell at 13 rings for every tap: the lowest flight reaches 15"},
      {R"({"kind": "boss", "z": 350, "health": 200, "damageRate": 2})",
       "/finale/health: warning: the boss takes 100 blows (health 200, damageRate 2), more than the 42 a "
       "hero at "
       "its starting size can land before it falls"},
  };
  for (const auto& [finale, problem] : cases) {
    SCOPED_TRACE(finale);
    const LevelLoader::Result result = LevelLoader::LoadText(WithFinale(finale), "levels/6.json");
    // The level must still load: a warning does not refuse it.
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(Lines(LevelChecker::Check(*result.level)),
              std::vector<std::string>{std::string("levels/6.json: ") + problem});
  }
  // The default column rings from the middle of the range up; a boss of 42 blows is still fair.
  for (const char* fair : {R"({"kind": "tester", "z": 350})",
                           R"({"kind": "tester", "z": 350, "fixedPoint": 3, "columnHeight": 16})",
                           R"({"kind": "boss", "z": 350, "health": 42})"}) {
    // The second section shows that fixedPoint lifts the flights: without it the highest reaches
    // 15.2 and a bell at 16 would be warned about. The boss sits exactly on the limit, 42 / 1 = 42
    // blows, and only more than that warns.
    const LevelLoader::Result result = LevelLoader::LoadText(WithFinale(fair), "levels/6.json");
    ASSERT_TRUE(result.Ok());
    EXPECT_TRUE(LevelChecker::Check(*result.level).empty()) << fair;
  }
}

TEST(FinaleSection, TheShippedFirstLevelEndsAtATesterAndTheSampleSecondAtABoss) {
  LevelLoader::Result first = LevelLoader::LoadFile(LevelScenes::DefaultFolder() + "/1.json");
  ASSERT_TRUE(first.Ok());
  EXPECT_EQ(first.level->finale->kind, FinaleKind::Tester);
  EXPECT_EQ(first.level->finale->fixedPoint, 0);
  EXPECT_FLOAT_EQ(first.level->finale->columnHeight, 13);

  LevelLoader::Result sample = LevelLoader::LoadFile(Data + "/levels/2.json");
  // The streamed text is evaluated only when the assertion fails, so front() is not called on the
  // empty problem list of a good load.
  ASSERT_TRUE(sample.Ok()) << Lines(sample.problems).front();
  EXPECT_EQ(sample.level->finale->kind, FinaleKind::Boss);
  // Differs from the default of 10, which proves the value was read from the file.
  EXPECT_FLOAT_EQ(sample.level->finale->health, 12);
  EXPECT_FLOAT_EQ(sample.level->finale->damageRate, 1);
  EXPECT_FLOAT_EQ(sample.level->finale->size, 2);
  // Each warning becomes a failure of its own, so one run shows them all.
  for (const std::string& line : Lines(LevelChecker::Check(*sample.level))) ADD_FAILURE() << line;
}

}  // namespace
