/*
 * Feeds LevelLoader with fixture files and with JSON text built in the tests, and pins down both
 * the level it fills in and the exact wording of what it refuses. Good input is compared field by
 * field, with rows, grids and lines expanded into single pieces. Bad input must come back with
 * Ok() false and problems that name the file and, where there is one, the place in the JSON.
 * WithObjects wraps objects in a valid level for many of the tests, and Lines turns problems into
 * strings to compare. Level numbers, logging and the limits on size and nesting have tests of
 * their own.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "game/levelfile/LevelChecker.h"
#include "game/levelfile/LevelLoader.h"

namespace {

// The build must define BELLSTRIKE_TEST_DATA as a string naming the fixture directory. The tests
// append to it and expect the joined path back in level.file and in the messages, letter for
// letter.
const std::string Data = BELLSTRIKE_TEST_DATA;

// Keeps the order of result.problems, which the tests compare as part of the expectation. One
// string covers the file, the place, the warning mark and the message together.
std::vector<std::string> Lines(const LevelLoader::Result& result) {
  std::vector<std::string> lines;
  for (const LevelProblem& p : result.problems) lines.push_back(p.ToString());
  return lines;
}

// A well-formed level around the given objects; the cases change one thing each.
std::string WithObjects(const std::string& objects) {
  // The text goes in as it is between the brackets, so it may be one object, several with commas
  // between them, or nothing. The track is 600 long, and that is the upper limit for z that the
  // range messages below quote.
  return R"({"track": {"length": 600}, "tuning": {"toObtainPowerUp": 10}, "objects": [)" + objects +
         R"(], "finale": {"kind": "tester", "z": 580}})";
}

// The sample yields at least one piece for each list checked here, so a field that is dropped or
// read into the wrong place shows up. The size of a list is asserted before its elements are read,
// because indexing past the end of a vector is undefined.
TEST(LevelLoader, SampleLevelLoadsWithEveryField) {
  const LevelLoader::Result result = LevelLoader::LoadFile(Data + "/levels/1.json");
  ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(Lines(result));
  const LevelData& level = *result.level;

  EXPECT_EQ(level.number, 1);
  // The bare number as text, without the folder or the extension.
  EXPECT_EQ(level.SceneName(), "1");
  // The path stays as it was passed in, folder included; the number is taken from its last part.
  EXPECT_EQ(level.file, Data + "/levels/1.json");
  EXPECT_EQ(level.name, "Sample meadow");
  EXPECT_EQ(level.theme, LevelTheme::Meadow);

  EXPECT_FLOAT_EQ(level.track.length, 600);
  ASSERT_EQ(level.track.segments.size(), 6u);
  // A segment in the file has a length but no position. Its start and end come from adding up the
  // lengths before it, and its start height from where the ground was.
  const TrackSegment& ramp = level.track.segments[1];
  EXPECT_EQ(ramp.kind, SegmentKind::Ramp);
  EXPECT_FLOAT_EQ(ramp.startZ, 200);
  EXPECT_FLOAT_EQ(ramp.endZ, 240);
  EXPECT_FLOAT_EQ(ramp.startHeight, 0);
  EXPECT_FLOAT_EQ(ramp.endHeight, 2);
  const TrackSegment& gap = level.track.segments[3];
  EXPECT_EQ(gap.kind, SegmentKind::Gap);
  EXPECT_FLOAT_EQ(gap.startZ, 340);
  EXPECT_FLOAT_EQ(gap.endZ, 360);
  EXPECT_FLOAT_EQ(gap.endHeight, 2);                        // the ground before it
  EXPECT_FLOAT_EQ(level.track.segments[4].startHeight, 2);  // the ramp down starts where the ground was
  EXPECT_FLOAT_EQ(level.track.segments[5].endZ, 600);
  // Height on a ramp is linear. At z = 220, 20 of the ramp's 40 units are behind, so the height is
  // 0 + 2 * 20 / 40 = 1.
  EXPECT_FLOAT_EQ(level.track.HeightAt(100), 0);
  EXPECT_FLOAT_EQ(level.track.HeightAt(220), 1);  // half way up the ramp
  EXPECT_FLOAT_EQ(level.track.HeightAt(300), 2);
  EXPECT_FLOAT_EQ(level.track.HeightAt(380), 1);
  EXPECT_TRUE(level.track.IsGapAt(350));
  EXPECT_FALSE(level.track.IsGapAt(360));  // a boundary belongs to the piece starting there
  // No piece starts at the end of the track, yet asking there must still give an answer, and the
  // answer is ground.
  EXPECT_FALSE(level.track.IsGapAt(600));

  EXPECT_EQ(level.tuning.toObtainPowerUp, 12);
  // EXPECT_FLOAT_EQ allows a few units in the last place, which suits values like 1.2 that have no
  // exact binary form.
  EXPECT_FLOAT_EQ(level.tuning.speedRate, 1.2f);
  EXPECT_TRUE(level.tuning.shouldHelp);
  // Asserted first, because dereferencing an empty optional is undefined.
  ASSERT_TRUE(level.tuning.increaseRate.has_value());
  EXPECT_FLOAT_EQ(*level.tuning.increaseRate, 0.1f);

  // 1 + a row of 5 + a row of 3 + a grid of 2 x 3.
  ASSERT_EQ(level.partners.size(), 15u);
  // Pieces follow the order of their objects: index 0 is the single partner, 1 to 5 the first row,
  // 6 to 8 the second and 9 to 14 the grid.
  EXPECT_FLOAT_EQ(level.partners[0].x, -3);
  EXPECT_FLOAT_EQ(level.partners[0].y, 0.5f);
  EXPECT_FLOAT_EQ(level.partners[0].z, 20);
  EXPECT_EQ(level.partners[0].color, HammerColor::PINK);
  EXPECT_EQ(level.partners[6].color, HammerColor::YELLOW);
  // For this colour the word in the file and the enumerator differ: "Green" is stored as
  // HammerColor::BLUE, and ColorName turns BLUE back into "Green". "Pink" and "Yellow" match their
  // enumerators. Making the two agree in only one direction would break the colours of levels or
  // of messages.
  EXPECT_EQ(level.partners[9].color, HammerColor::BLUE);  // "Green"
  // source is the zero-based index in the objects array and is the same for all pieces of one
  // object. The last partner belongs to the grid, the fourth object, and a message about it can
  // point back to /objects/3.
  EXPECT_EQ(level.partners[14].source, 3);

  ASSERT_EQ(level.diamonds.size(), 5u);
  EXPECT_FLOAT_EQ(level.diamonds[0].y, 1);
  EXPECT_FLOAT_EQ(level.diamonds[4].z, 109);

  ASSERT_EQ(level.colorGates.size(), 2u);
  EXPECT_EQ(level.colorGates[0].color, HammerColor::BLUE);
  EXPECT_EQ(LevelData::ColorName(level.colorGates[0].color), "Green");
  EXPECT_FLOAT_EQ(level.colorGates[0].width, 7);
  EXPECT_EQ(LevelData::ColorName(level.colorGates[1].color), "Yellow");
  EXPECT_FLOAT_EQ(level.colorGates[1].width, 5);  // the default

  // dir() and rotateNow() go with the mode: Slide gives "x" and no rotation, Spin gives "y" and
  // rotation.
  ASSERT_EQ(level.obstacles.size(), 2u);
  EXPECT_EQ(level.obstacles[0].mode, ObstacleMode::Slide);
  // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(level.obstacles[0].dir(), "x");
  EXPECT_FALSE(level.obstacles[0].rotateNow());
  EXPECT_EQ(level.obstacles[1].mode, ObstacleMode::Spin);
  EXPECT_STREQ(level.obstacles[1].dir(), "y");
  EXPECT_TRUE(level.obstacles[1].rotateNow());
  EXPECT_FLOAT_EQ(level.obstacles[1].width, 4);

  ASSERT_EQ(level.buttonGates.size(), 1u);
  EXPECT_FLOAT_EQ(level.buttonGates[0].z, 260);
  EXPECT_FLOAT_EQ(level.buttonGates[0].buttonX, 4);
  EXPECT_FLOAT_EQ(level.buttonGates[0].buttonZ, 230);
  // 15 is the whole width of the track, from x = -7.5 to 7.5.
  EXPECT_FLOAT_EQ(level.buttonGates[0].width, 15);
  ASSERT_EQ(level.swingLeaves.size(), 1u);
  EXPECT_FLOAT_EQ(level.swingLeaves[0].width, 6);

  ASSERT_EQ(level.brickWalls.size(), 1u);
  EXPECT_EQ(level.brickWalls[0].rows, 4);
  EXPECT_EQ(level.brickWalls[0].columns, 10);
  // Ten columns come to 15, or 1.5 for each, which fills the track from edge to edge.
  EXPECT_FLOAT_EQ(level.brickWalls[0].Width(), 15);

  ASSERT_EQ(level.traps.size(), 1u);
  EXPECT_FLOAT_EQ(level.traps[0].speed, 1.5f);
  ASSERT_EQ(level.rotators.size(), 1u);
  EXPECT_FLOAT_EQ(level.rotators[0].speed, 90);
  EXPECT_EQ(level.rotators[0].prop, RotatorProp::Bar);
  EXPECT_FLOAT_EQ(level.rotators[0].width, 8);
  ASSERT_EQ(level.lavas.size(), 1u);
  EXPECT_FLOAT_EQ(level.lavas[0].length, 20);
  EXPECT_FLOAT_EQ(level.lavas[0].width, 10);

  // camRaise and camLower share one list and are told apart by raise alone.
  ASSERT_EQ(level.camTriggers.size(), 2u);
  EXPECT_TRUE(level.camTriggers[0].raise);
  EXPECT_FLOAT_EQ(level.camTriggers[0].z, 200);
  EXPECT_FALSE(level.camTriggers[1].raise);
  ASSERT_EQ(level.waters.size(), 1u);
  EXPECT_FLOAT_EQ(level.waters[0].length, 40);
  EXPECT_EQ(level.waters[0].side, WaterSide::Both);
  ASSERT_EQ(level.bobs.size(), 1u);
  EXPECT_EQ(level.bobs[0].prop, BobProp::Duck);
  EXPECT_FLOAT_EQ(level.bobs[0].x, 12);
  ASSERT_EQ(level.scenery.size(), 1u);
  EXPECT_EQ(level.scenery[0].prop, SceneryProp::Tree);
  // The index counts objects of all kinds together, not scenery alone.
  EXPECT_EQ(level.scenery[0].source, 20);

  ASSERT_TRUE(level.finale.has_value());
  EXPECT_EQ(level.finale->kind, FinaleKind::Tester);
  EXPECT_FLOAT_EQ(level.finale->z, 580);
  EXPECT_EQ(level.finale->fixedPoint, 1);
  EXPECT_FLOAT_EQ(level.finale->columnHeight, 14);

  // The sample is also what a good level looks like.
  EXPECT_TRUE(LevelChecker::Check(level).empty());
}

// The text has a track, one tuning field and an empty list, and still loads. What is absent comes
// out in two ways: some fields get a working default, such as a speedRate of 1, while theme,
// increaseRate and finale stay empty, so code that reads the level can tell that the file said
// nothing.
TEST(LevelLoader, OptionalSectionsAndFieldsTakeTheirDefaults) {
  // The level comes from the text; the name supplies the number 12, with the folder before it
  // ignored.
  const LevelLoader::Result result = LevelLoader::LoadText(
      R"({"track": {"length": 300}, "tuning": {"toObtainPowerUp": 4}, "objects": []})", "levels/12.json");
  ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(Lines(result));
  const LevelData& level = *result.level;
  EXPECT_EQ(level.number, 12);
  EXPECT_EQ(level.name, "");
  EXPECT_FALSE(level.theme.has_value());
  ASSERT_EQ(level.track.segments.size(), 1u);  // one flat piece
  EXPECT_EQ(level.track.segments[0].kind, SegmentKind::Flat);
  EXPECT_FLOAT_EQ(level.track.segments[0].endZ, 300);
  EXPECT_FLOAT_EQ(level.track.HeightAt(150), 0);
  EXPECT_FLOAT_EQ(level.tuning.speedRate, 1);
  EXPECT_FALSE(level.tuning.shouldHelp);
  EXPECT_FALSE(level.tuning.increaseRate.has_value());
  EXPECT_FALSE(level.finale.has_value());  // left to the checker to insist on
}

// The kind of finale decides which fields may stand beside it. health, damageRate and size go with
// a boss, while a tester with a health is refused for an unknown field in the cases below.
TEST(LevelLoader, BossFinaleReadsItsOwnFields) {
  const LevelLoader::Result result = LevelLoader::LoadText(
      R"({"track": {"length": 600}, "tuning": {"toObtainPowerUp": 10}, "objects": [],
          "finale": {"kind": "boss", "z": 560, "health": 30, "damageRate": 2.5, "size": 3}})",
      "4.json");
  ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(Lines(result));
  // A reference into result, which therefore has to outlive it.
  const FinaleData& finale = *result.level->finale;
  EXPECT_EQ(finale.kind, FinaleKind::Boss);
  EXPECT_FLOAT_EQ(finale.z, 560);
  EXPECT_FLOAT_EQ(finale.health, 30);
  EXPECT_FLOAT_EQ(finale.damageRate, 2.5f);
  EXPECT_FLOAT_EQ(finale.size, 3);
}

// A row along z starts at its anchor and goes forward: 100, 102, 104. Pieces side by side are
// centred, so the first lies at x - spacing * (count - 1) / 2: for four pieces 3 apart around 0
// that is -4.5. The grid places its columns in the same way, -2 - 4 / 2 = -4 and then 0, and adds
// 4 to z for its second row.
TEST(LevelLoader, RowsGridsAndLinesExpandIntoPieces) {
  const LevelLoader::Result result = LevelLoader::LoadText(WithObjects(R"(
      {"kind": "partnerRow", "x": 1, "z": 100, "color": "Pink", "count": 3},
      {"kind": "partnerRow", "x": 0, "z": 120, "y": 2, "color": "Green", "count": 4, "spacing": 3,
       "along": "x"},
      {"kind": "partnerGrid", "x": -2, "z": 140, "color": "Yellow", "rows": 2, "columns": 2, "spacing": 4},
      {"kind": "diamondLine", "x": 5, "z": 200, "count": 3, "spacing": 1.5})"),
                                                           "7.json");
  ASSERT_TRUE(result.Ok()) << ::testing::PrintToString(Lines(result));
  const LevelData& level = *result.level;

  struct Piece {
    float x, y, z;
    int source;
    HammerColor color;
  };
  // The order of the entries is part of the check. y is 2 only for the row that sets it, passed on
  // to each of its pieces; the objects that leave it out get 0.
  const std::vector<Piece> expected = {// along z from the anchor, the default spacing 2
                                       {1, 0, 100, 0, HammerColor::PINK},
                                       {1, 0, 102, 0, HammerColor::PINK},
                                       {1, 0, 104, 0, HammerColor::PINK},
                                       // side by side, centred on x
                                       {-4.5f, 2, 120, 1, HammerColor::BLUE},
                                       {-1.5f, 2, 120, 1, HammerColor::BLUE},
                                       {1.5f, 2, 120, 1, HammerColor::BLUE},
                                       {4.5f, 2, 120, 1, HammerColor::BLUE},
                                       // row by row from z, columns centred on x
                                       {-4, 0, 140, 2, HammerColor::YELLOW},
                                       {0, 0, 140, 2, HammerColor::YELLOW},
                                       {-4, 0, 144, 2, HammerColor::YELLOW},
                                       {0, 0, 144, 2, HammerColor::YELLOW}};
  // Has to stop on a wrong count, since the loop indexes both lists up to the size of expected.
  ASSERT_EQ(level.partners.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Puts the index into the failure output; without it a failed check would not tell which
    // partner was wrong.
    SCOPED_TRACE("partner " + std::to_string(i));
    EXPECT_FLOAT_EQ(level.partners[i].x, expected[i].x);
    EXPECT_FLOAT_EQ(level.partners[i].y, expected[i].y);
    EXPECT_FLOAT_EQ(level.partners[i].z, expected[i].z);
    EXPECT_EQ(level.partners[i].source, expected[i].source);
    EXPECT_EQ(level.partners[i].color, expected[i].color);
  }
  ASSERT_EQ(level.diamonds.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(level.diamonds[i].x, 5);
    // Steps of 1.5 from the anchor give 200, 201.5 and 203.
    EXPECT_FLOAT_EQ(level.diamonds[i].z, 200 + 1.5f * static_cast<float>(i));
    // Three partner objects come before the diamond line, so its index is 3 although it is the
    // first object that makes diamonds.
    EXPECT_EQ(level.diamonds[i].source, 3);
  }
}

struct BadCase {
  // The file name comes last and has a default, so only a case about the name has to give one.
  // "7.json" is a valid level name and adds no problem of its own.
  BadCase(const char* name_, std::string text_, std::string expected_, std::string file_ = "7.json")
      : name(name_), text(std::move(text_)), expected(std::move(expected_)), file(std::move(file_)) {}
  const char* name;
  std::string text;
  // One full line as ToString writes it, with the file name in front.
  std::string expected;
  std::string file;
};

// Lets GoogleTest print the name of a failing case rather than the bytes of the struct; it is
// found because it shares the namespace of BadCase.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class LevelLoaderRefuses : public ::testing::TestWithParam<BadCase> {};

// The result must hold this one message and nothing else, so a single mistake may not draw
// follow-up complaints. An object of an unknown kind, for example, is not also told that its x and
// z are unknown fields. Input with several mistakes has its own test below.
TEST_P(LevelLoaderRefuses, WithOneMessageNamingFilePlaceAndProblem) {
  const BadCase& c = GetParam();
  const LevelLoader::Result result = LevelLoader::LoadText(c.text, c.file);
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(Lines(result), std::vector<std::string>{c.expected});
}

// The kinds in the order and wording of the loader's message, with "or" before the last. The
// fixture test uses it too, so a new kind in the loader's list needs the same place in this text.
const std::string Kinds =
    R"("partner", "partnerRow", "partnerGrid", "diamond", "diamondLine", "colorGate", "obstacle", )"
    R"("buttonGate", "swingLeaf", "brickWall", "trap", "rotator", "lava", "camRaise", "camLower", "water", )"
    R"("bob" or "scenery")";

INSTANTIATE_TEST_SUITE_P(
    BadInput, LevelLoaderRefuses,
    ::testing::Values(
        BadCase{"UnknownKind", WithObjects(R"({"kind": "laser", "x": 0, "z": 100})"),
                R"(7.json: /objects/0/kind: "laser" is not an object kind (expected )" + Kinds + ")"},
        BadCase{"KindInTheWrongCase", WithObjects(R"({"kind": "Diamond", "x": 0, "z": 100})"),
                R"(7.json: /objects/0/kind: "Diamond" is not an object kind (expected )" + Kinds +
                    R"(; did you mean "diamond"?))"},
        BadCase{"StopPointComesWithTheFinale", WithObjects(R"({"kind": "stopPoint", "z": 570})"),
                R"(7.json: /objects/0/kind: "stopPoint" is not an object kind: the finale brings its own )"
                R"(stop point and finish)"},
        BadCase{"ColourNotOfTheThree",
                WithObjects(R"({"kind": "partner", "x": 0, "z": 100, "color": "Red"})"),
                R"(7.json: /objects/0/color: "Red" is not a colour (expected "Green", "Yellow" or "Pink"))"},
        BadCase{"ColourInLowerCase",
                WithObjects(R"({"kind": "colorGate", "x": 0, "z": 100, "color": "green"})"),
                R"(7.json: /objects/0/color: "green" is not a colour (expected "Green", "Yellow" or "Pink"; )"
                R"(did you mean "Green"?))"},
        BadCase{"MissingObjectField", WithObjects(R"({"kind": "partner", "x": 0, "z": 100})"),
                R"(7.json: /objects/0: missing field "color")"},
        BadCase{"MissingSection", R"({"tuning": {"toObtainPowerUp": 10}, "objects": []})",
                R"(7.json: missing field "track")"},
        BadCase{"MissingNestedField",
                WithObjects(R"({"kind": "buttonGate", "x": 0, "z": 100, "button": {"x": 1}})"),
                R"(7.json: /objects/0/button: missing field "z")"},
        BadCase{"XOffTheTrack", WithObjects(R"({"kind": "diamond", "x": 9, "z": 100})"),
                "7.json: /objects/0/x: 9 is out of range (expected -7.5 to 7.5)"},
        BadCase{"XJustOffTheTrack", WithObjects(R"({"kind": "diamond", "x": -7.5001, "z": 100})"),
                "7.json: /objects/0/x: -7.5001 is out of range (expected -7.5 to 7.5)"},
        BadCase{"ZPastTheTrack", WithObjects(R"({"kind": "diamond", "x": 0, "z": 650})"),
                "7.json: /objects/0/z: 650 is out of range (expected 0 to 600, the length of the track)"},
        BadCase{"ZBehindTheStart", WithObjects(R"({"kind": "camRaise", "z": -1})"),
                "7.json: /objects/0/z: -1 is out of range (expected 0 to 600, the length of the track)"},
        BadCase{"CountOutOfRange",
                WithObjects(R"({"kind": "partnerRow", "x": 0, "z": 100, "color": "Pink", "count": 25})"),
                "7.json: /objects/0/count: 25 is out of range (expected 1 to 20)"},
        BadCase{
            "BelowAnOpenBound",
            R"({"track": {"length": 600}, "tuning": {"toObtainPowerUp": 10, "speedRate": 0}, "objects": []})",
            "7.json: /tuning/speedRate: 0 is out of range (expected more than 0 up to 3)"},
        BadCase{"PowerUpNeedsAPartner",
                R"({"track": {"length": 600}, "tuning": {"toObtainPowerUp": 0}, "objects": []})",
                "7.json: /tuning/toObtainPowerUp: 0 is out of range (expected 1 to 100)"},
        BadCase{"NumberAsString", WithObjects(R"({"kind": "diamond", "x": "3", "z": 100})"),
                R"(7.json: /objects/0/x: expected a number, got "3")"},
        BadCase{"FractionForACount",
                WithObjects(R"({"kind": "diamondLine", "x": 0, "z": 100, "count": 2.5})"),
                "7.json: /objects/0/count: expected an integer, got 2.5"},
        BadCase{"NumberForAFlag",
                R"({"track": {"length": 600}, "tuning": {"toObtainPowerUp": 10, "shouldHelp": 1}, )"
                R"("objects": []})",
                "7.json: /tuning/shouldHelp: expected true or false, got 1"},
        BadCase{"ObjectForAList",
                R"({"track": {"length": 600}, "tuning": {"toObtainPowerUp": 10}, "objects": {}})",
                "7.json: /objects: expected an array, got an object"},
        BadCase{"StringForAnObject", WithObjects(R"("partner")"),
                R"(7.json: /objects/0: expected an object, got "partner")"},
        BadCase{"DocumentNotAnObject", "[1, 2]", "7.json: expected an object, got an array"},
        BadCase{"UnknownObjectField",
                WithObjects(R"({"kind": "partner", "x": 0, "z": 100, "color": "Pink", "colour": "Pink"})"),
                R"(7.json: /objects/0/colour: unknown field (expected "kind", "x", "z", "y" or "color"))"},
        BadCase{"XOnATrackWideTrigger", WithObjects(R"({"kind": "camLower", "x": 0, "z": 100})"),
                R"(7.json: /objects/0/x: unknown field (expected "kind" or "z"))"},
        BadCase{"UnknownTopLevelField",
                R"({"track": {"length": 600}, "tuning": {"toObtainPowerUp": 10}, "objects": [], "speed": 2})",
                R"(7.json: /speed: unknown field (expected "name", "theme", "track", "tuning", "objects" or )"
                R"("finale"))"},
        BadCase{"BossFieldOnATester",
                R"({"track": {"length": 600}, "tuning": {"toObtainPowerUp": 10}, "objects": [],
                    "finale": {"kind": "tester", "z": 580, "health": 20}})",
                R"(7.json: /finale/health: unknown field (expected "kind", "z", "fixedPoint" or )"
                R"("columnHeight"))"},
        BadCase{"UnknownFinaleKind",
                R"({"track": {"length": 600}, "tuning": {"toObtainPowerUp": 10}, "objects": [],
                    "finale": {"kind": "dragon", "z": 580}})",
                R"(7.json: /finale/kind: "dragon" is not a finale kind (expected "tester" or "boss"))"},
        BadCase{"HeightOnAGap",
                R"({"track": {"length": 600, "segments": [{"length": 300}, {"kind": "gap", "length": 300,
                    "height": 1}]}, "tuning": {"toObtainPowerUp": 10}, "objects": []})",
                R"(7.json: /track/segments/1/height: unknown field (expected "kind" or "length"))"},
        BadCase{"SegmentsShortOfTheTrack",
                R"({"track": {"length": 600, "segments": [{"length": 300}, {"kind": "ramp", "length": 290,
                    "height": 1}]}, "tuning": {"toObtainPowerUp": 10}, "objects": []})",
                "7.json: /track/segments: the segments add up to 590, but the track is 600 long"},
        BadCase{"FieldWrittenTwice", WithObjects(R"({"kind": "diamond", "x": 0, "z": 100, "x": 2})"),
                "7.json: /objects/0/x: the field appears more than once"},
        BadCase{"FieldWrittenTwiceFurtherOn", WithObjects(R"({"kind": "diamond", "x": 0, "z": 100},
                               {"kind": "buttonGate", "x": 0, "z": 140, "button": {"x": 1, "z": 120}},
                               {"kind": "diamondLine", "x": 0, "z": 200, "count": 3, "z": 210})"),
                "7.json: /objects/2/z: the field appears more than once"},
        BadCase{
            "UnknownFieldNamedWithASlash",
            R"({"track": {"length": 600}, "tuning": {"toObtainPowerUp": 10}, "objects": [], "a/b~": 1})",
            R"(7.json: /a~1b~0: unknown field (expected "name", "theme", "track", "tuning", "objects" or )"
            R"("finale"))"},
        BadCase{"NumberTooLargeForADouble", WithObjects(R"({"kind": "diamond", "x": 1e400, "z": 100})"),
                "7.json: number overflow parsing '1e400'"},
        BadCase{"MalformedJson",
                "{\n  \"track\": {\"length\": 600},\n  \"tuning\": {\"toObtainPowerUp\": 10,}\n}",
                "7.json: line 3, column 36: syntax error while parsing object key - unexpected '}'; "
                "expected string literal"},
        BadCase{
            "EmptyFile", "",
            "7.json: line 1, column 1: syntax error while parsing value - unexpected end of input; expected "
            "'[', '{', or a literal"},
        BadCase{"FileNameNotANumber", WithObjects(""),
                R"(levels/level7.json: the file name must be a level number and ".json", like "7.json")",
                "levels/level7.json"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Loading goes on after a problem, so one run tells them all. The order is fixed: the file name
// first, then the sections from name to finale, then unknown top-level fields. Within an object,
// an unknown field comes after the problems with the known ones. One object can give several, as
// the second does with its x, z and count.
TEST(LevelLoader, ReportsEveryProblemInAFileNotOnlyTheFirst) {
  // The z values 10, 12 and 15 fit even the refused track of 20, so they add nothing to the list;
  // 6000 is past any limit that could apply.
  const LevelLoader::Result result = LevelLoader::LoadText(
      R"({"name": 5, "track": {"length": 20}, "tuning": {"toObtainPowerUp": 10, "speedRate": 4},
          "objects": [
            {"kind": "partner", "x": 0, "z": 10, "color": "Red"},
            {"kind": "partnerRow", "x": -9, "z": 6000, "color": "Pink", "count": 0},
            {"kind": "obstacle", "z": 12, "mode": "wobble", "speed": 3}
          ],
          "finale": {"kind": "boss", "z": 15, "health": 0}, "extra": true})",
      "levels/x.json");
  EXPECT_FALSE(result.Ok());
  const std::vector<std::string> expected = {
      R"(levels/x.json: the file name must be a level number and ".json", like "7.json")",
      "levels/x.json: /name: expected a string, got 5",
      "levels/x.json: /track/length: 20 is out of range (expected 50 to 5000)",
      "levels/x.json: /tuning/speedRate: 4 is out of range (expected more than 0 up to 3)",
      R"(levels/x.json: /objects/0/color: "Red" is not a colour (expected "Green", "Yellow" or "Pink"))",
      "levels/x.json: /objects/1/x: -9 is out of range (expected -7.5 to 7.5)",
      // the track was refused, so z is held to the longest track there can be
      "levels/x.json: /objects/1/z: 6000 is out of range (expected 0 to 5000)",
      "levels/x.json: /objects/1/count: 0 is out of range (expected 1 to 20)",
      R"(levels/x.json: /objects/2: missing field "x")",
      R"(levels/x.json: /objects/2/mode: "wobble" is not an obstacle mode (expected "slide" or "spin"))",
      R"(levels/x.json: /objects/2/speed: unknown field (expected "kind", "x", "z", "y", "mode" or "width"))",
      "levels/x.json: /finale/health: 0 is out of range (expected more than 0 up to 1000)",
      R"(levels/x.json: /extra: unknown field (expected "name", "theme", "track", "tuning", "objects" or )"
      R"("finale"))"};
  EXPECT_EQ(Lines(result), expected);
}

// A name counts when its last part is a number from 1 up, without a sign or a leading zero,
// followed by exactly ".json" in lower case. Nine digits pass and ten do not: 1234567890 would
// still fit a 32-bit int, so the length is what rules it out. "levels/7/" ends in a slash and
// leaves no file name. An empty {} in the table stands for no number.
TEST(LevelLoader, NumbersOnlyPositiveIntegersNameALevel) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"7.json", 7},      {"levels/12.json", 12}, {"/a/b/30.json", 30},    {"123456789.json", 123456789},
      {"0.json", {}},     {"07.json", {}},        {"-1.json", {}},         {"+1.json", {}},
      {"seven.json", {}}, {"7.JSON", {}},         {"7.json.bak", {}},      {"7", {}},
      {".json", {}},      {"7.5.json", {}},       {"1234567890.json", {}}, {"levels/7/", {}}};
  for (const auto& [name, number] : cases) EXPECT_EQ(LevelLoader::LevelNumberOf(name), number) << name;
}

// The fixtures have a folder each because the file itself must be named after a level number; only
// bad-name breaks that rule. Several repeat mistakes from the cases above, this time through
// LoadFile, which must give the same messages with the full path in front.
TEST(LevelLoader, BadFixtureFilesAreRefusedWithTheirPath) {
  const std::string bad = Data + "/levels-bad/";
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"unknown-kind/3.json", {R"(/objects/0/kind: "laser" is not an object kind (expected )" + Kinds + ")"}},
      {"bad-colour/3.json",
       {R"(/objects/0/color: "green" is not a colour (expected "Green", "Yellow" or "Pink"; )"
        R"(did you mean "Green"?))"}},
      {"missing-field/3.json", {R"(/objects/0: missing field "color")"}},
      {"out-of-range/3.json", {"/objects/0/x: 8 is out of range (expected -7.5 to 7.5)"}},
      {"wrong-type/3.json", {R"(/objects/0/rows: expected an integer, got "4")"}},
      {"unknown-field/3.json",
       {R"(/objects/0/size: unknown field (expected "kind", "x", "z", "y", "speed" or "width"))"}},
      {"duplicate-field/3.json", {"/objects/0/x: the field appears more than once"}},
      {"malformed/3.json",
       {"line 3, column 38: syntax error while parsing object key - unexpected '}'; expected string "
        "literal"}},
      {"bad-name/level3.json", {R"(the file name must be a level number and ".json", like "7.json")"}},
      {"several/3.json",
       {R"(/objects/0/color: "Red" is not a colour (expected "Green", "Yellow" or "Pink"))",
        "/objects/1/x: -9 is out of range (expected -7.5 to 7.5)",
        "/objects/1/z: 700 is out of range (expected 0 to 600, the length of the track)",
        "/objects/1/count: 0 is out of range (expected 1 to 20)", R"(/objects/2: missing field "x")",
        R"(/objects/2/mode: "wobble" is not an obstacle mode (expected "slide" or "spin"))",
        R"(/objects/2/speed: unknown field (expected "kind", "x", "z", "y", "mode" or "width"))"}}};
  for (const auto& [file, problems] : cases) {
    SCOPED_TRACE(file);
    const LevelLoader::Result result = LevelLoader::LoadFile(bad + file);
    EXPECT_FALSE(result.Ok());
    std::vector<std::string> expected;
    // Messages quote the path as it was given to LoadFile, so the prefix is built from the same
    // parts as the argument above.
    for (const std::string& p : problems) expected.push_back(bad + file + ": " + p);
    EXPECT_EQ(Lines(result), expected);
  }
}

// A path that cannot be read is reported through the same Result as a bad level. 404 is a valid
// level number, so the absence of the file is the only thing to tell.
TEST(LevelLoader, MissingFileIsAProblemNotACrash) {
  const std::string path = Data + "/levels/404.json";
  const LevelLoader::Result result = LevelLoader::LoadFile(path);
  EXPECT_FALSE(result.Ok());
  EXPECT_EQ(Lines(result), std::vector<std::string>{path + ": no such file"});
  // A directory exists but is no file, so it gets its own wording. "levels" is not a level name
  // either, yet this one message is all that comes.
  EXPECT_EQ(Lines(LevelLoader::LoadFile(Data + "/levels")),
            std::vector<std::string>{Data + "/levels: not a file"});
}

// A problem marked as a warning must be logged at Warning and the other at Error, each with file,
// place and message in one line.
TEST(LevelLoader, ProblemsGoToTheLogByTheirWeight) {
  // The flag belongs to Log as a whole, not to this test, so it is set back to false below for the
  // tests that run later. The capture must still receive the lines while it is on.
  engine::Log::SetQuiet(true);
  // Created before LogAll, so that it is in place when the lines are logged.
  engine::LogCapture capture;
  // Each entry gives the file, the place, the message and then the warning flag, which decides the
  // level.
  LevelProblem::LogAll({{"7.json", "/objects/2", "the brick wall takes 10 partners", true},
                        {"7.json", "/objects/3/x", "9 is out of range", false}});
  engine::Log::SetQuiet(false);
  // The text stops at "takes 10", so part of the logged line is enough for a match.
  EXPECT_TRUE(
      capture.Contains(engine::LogLevel::Warning, "7.json: /objects/2: warning: the brick wall takes 10"));
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "7.json: /objects/3/x: 9 is out of range"));
}

}  // namespace

namespace {

// Shapes no level has, each refused at once with the file and the place named: reading them stays
// linear in their size (the 95,000-key object once took 22 s).
TEST(LevelLoader, BoundsTheShapeOfTheTextAndNamesWhereItBrokeThem) {
  // The keys all differ, so their number is the only thing at fault. k0 to k255 are the 256 fields
  // allowed, which makes k256 the place where the limit breaks. The conditional in the loop leaves
  // out the comma before the first key.
  std::string manyKeys = "{\"objects\": [{";
  for (int i = 0; i < 95000; ++i) manyKeys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
  manyKeys += "}]}";
  // The text comes to 1,033,906 bytes, a little under the limit of 1,048,576. If it grew past
  // that, the size would be reported and the limit on fields would go untested.
  ASSERT_LT(manyKeys.size(), LevelLoader::MaxFileBytes);
  // Repeats count towards the limit too: 300 uses of one key exceed 256, and that is the problem
  // reported, not the repeated field.
  std::string sameKey = "{\"track\": {";
  for (int i = 0; i < 300; ++i) sameKey += (i ? ",\"length\":1" : "\"length\":1");
  sameKey += "}}";
  // The outer object and the 40 arrays make 41 levels against a limit of 32. The brackets are
  // balanced, so depth is not mixed up with a syntax error.
  const std::string deep = "{\"objects\": " + std::string(40, '[') + std::string(40, ']') + "}";
  // Ten characters before the run of letters and two after it give 1048576 + 12 = 1048588 bytes,
  // the figure in the expected line.
  const std::string large = "{\"name\": \"" + std::string(LevelLoader::MaxFileBytes, 'a') + "\"}";
  struct Case {
    const char* name;
    std::string text;
    // The start of the message is enough; the comparison below leaves its end open.
    std::string line;
  };
  const Case cases[] = {
      {"95,000 keys in one object", manyKeys, "5.json: /objects/0/k256: the object has more than 256 fields"},
      {"one key written 300 times", sameKey, "5.json: /track/length: the object has more than 256 fields"},
      {"nested 40 deep", deep,
       "5.json: /objects/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested more than 32 "
       "objects and arrays deep"},
      {"more text than a level file may hold", large, "5.json: the file has 1048588 bytes, more than the 1048576"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LevelLoader::Result result = LevelLoader::LoadText(c.text, "5.json");
    EXPECT_FALSE(result.Ok());
    // One broken limit gives one problem, with no further complaints about fields that would
    // otherwise be unknown or missing. As an ASSERT it also guards the access to problems[0].
    ASSERT_EQ(result.problems.size(), 1u) << ::testing::PrintToString(Lines(result));
    // rfind with position 0 can match only at the very start, so this tests whether the message
    // begins with the expected line.
    EXPECT_EQ(result.problems[0].ToString().rfind(c.line, 0), 0u) << result.problems[0].ToString();
  }
}

// The limit of 256 fields applies to each object by itself: 200 objects with four fields or more
// hold over 800 in total and do not break it. Every 50th object from index 7 on repeats z, which
// gives 7, 57, 107 and 157, and the objects between them must not be named.
TEST(LevelLoader, RepeatedFieldsAreFoundAmongManyAndEachNamed) {
  // The first z runs from 100 to 299 and the repeated one is 1. Both lie on the track of 600, so
  // no range problem mixes with the repeats.
  std::string objects;
  for (int i = 0; i < 200; ++i)
    objects += (i ? "," : "") + std::string(R"({"kind": "diamondLine", "x": 0, "count": 1, "z": )") + std::to_string(100 + i) +
               (i % 50 == 7 ? R"(, "z": 1})" : "}");
  const LevelLoader::Result result = LevelLoader::LoadText(WithObjects(objects), "5.json");
  EXPECT_FALSE(result.Ok());
  const std::vector<std::string> lines = Lines(result);
  const std::vector<std::string> expected = {
      "5.json: /objects/7/z: the field appears more than once",
      "5.json: /objects/57/z: the field appears more than once",
      "5.json: /objects/107/z: the field appears more than once",
      "5.json: /objects/157/z: the field appears more than once",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
