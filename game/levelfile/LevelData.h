#pragma once
// A level as the level files describe it: the track, the tuning values, the finale and what stands on
// the track. LevelLoader fills it from levels/<number>.json; the scene builder turns it into the level
// scene named by the number.
//
// File format (JSON; every name is case-sensitive and an unknown field is refused):
//
//   {
//     "name": "First steps",                  optional, shown to nobody; for people reading the file
//     "theme": "meadow",                      optional: "meadow", "desert", "snow" or "night". The level
//                                             master still picks the sky itself; the theme only says
//                                             which scenery props fit (a cactus is for the desert)
//     "track": {
//       "length": 600,                        required, 50 to 5000 units along +Z from z = 0
//       "segments": [                         optional, default one flat piece at height 0; the
//         { "length": 300 },                  lengths must add up to the track's length
//         { "kind": "ramp", "length": 40, "height": 2 },   rises from the height before it to 2
//         { "kind": "gap", "length": 20 },                 no ground: water shows below
//         { "kind": "flat", "length": 240, "height": 2 }
//       ]                                     kinds: "flat" (default, "height" 0 to 4, default 0),
//     },                                      "ramp" ("height" 0 to 4 required), "gap" (no height)
//     "tuning": {
//       "toObtainPowerUp": 12,                required, 1 to 100 partners fill the colour power-up
//       "speedRate": 1.0,                     optional, more than 0 up to 3, default 1 (forward speed)
//       "shouldHelp": true,                   optional, default false: show the helping hand
//       "increaseRate": 0.1                   optional, more than 0 up to 1: the hero's size step
//     },
//     "objects": [                            required, may be empty
//       { "kind": "partnerRow", "x": 0, "z": 40, "color": "Pink", "count": 5 },
//       { "kind": "colorGate", "x": -3.5, "z": 120, "color": "Green" },
//       { "kind": "brickWall", "x": 0, "z": 400, "rows": 4, "columns": 10 }
//     ],
//     "finale": { "kind": "tester", "z": 580 }  "tester" or "boss"; the loader lets it out, the
//   }                                           checker insists on it
//
// Every object has "kind" and "z" (0 to the track's length). Objects on the track also have "x"
// (-7.5 to 7.5, the track's width is 15) and may have "y" (0 to 10 above the track surface, default 0).
// The kinds and their own fields (optional ones in brackets, with their defaults):
//   partner      color                                 "Green", "Yellow" or "Pink"
//   partnerRow   color, count 1..20, [spacing 2], [along "z"]   partners one after another from z
//                                                      ("z") or side by side centred on x ("x")
//   partnerGrid  color, rows 1..20, columns 1..10, [spacing 2]  rows from z on, columns centred on x
//   diamond      -
//   diamondLine  count 1..50, [spacing 3]              diamonds one after another from z
//   colorGate    color, [width 5]
//   obstacle     mode "slide" or "spin", [width 4]     slide: dir "x"; spin: dir "y", rotateNow
//   buttonGate   button {x, z}, [width 15]             a two-leaf gate at x, z opened by the button
//   swingLeaf    [width 7.5]                           a gate leaf swinging for ever
//   brickWall    rows 1..10, columns 1..10             bricks of BrickWidth x BrickHeight, centred on x
//   trap         [speed 1 (0..10)], [width 3]          an animated trap at that animation speed
//   rotator      speed -720..720 degrees per second, prop "bar", "cross" or "windmill", [width 6]
//   lava         length up to 200 from z on, width up to 15 centred on x
// Objects without "x", spanning the whole track or lying beside it:
//   camRaise     -                                     raises the camera (the builder names it "Cube_1")
//   camLower     -                                     lowers the camera
//   water        length, side "left", "right" or "both"   water beside the track from z on
// Objects beside the track, with "x" from -40 to 40 and no "y":
//   bob          prop "buoy", "boat", "duck" or "log"  a prop bobbing on the water
//   scenery      prop, one of SceneryPropNames         a decoration
// The stop point and the finish are not objects: the finale brings them.
//
// Finale fields: "kind" and "z" (where the finale's stage begins: its stop point for a tester, its
// finish for both) always, and only the fields of its kind:
//   "tester": "fixedPoint" (integer 0 to 20, default 0: base height of the weight's flight, which
//             goes to total / 5 + fixedPoint) and "columnHeight" (1 to 40, default 13: the bell's
//             height; flights from columnHeight - BellReach up ring it)
//   "boss":   "health" (more than 0 up to 1000, default 10), "damageRate" (more than 0 up to 1000,
//             default 1: health lost per blow; the hero needs health ÷ damageRate blows) and "size"
//             (0.5 to 10, default 2: the boss's scale)
// For example { "kind": "tester", "z": 600, "fixedPoint": 0, "columnHeight": 13 } or
//             { "kind": "boss", "z": 560, "health": 12, "damageRate": 1, "size": 2 }.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/HammerColor.h"

// Sizes shared by the loader, the checker and the scene builder, so a wall checked here is the wall built.
struct LevelSizes {
  static constexpr float TrackHalfWidth = 7.5f;  // the hero's x stays within ±7.5
  static constexpr float SideHalfWidth = 40.0f;  // scenery and floating props stand within ±40
  static constexpr float MinTrackLength = 50.0f;
  static constexpr float MaxTrackLength = 5000.0f;
  static constexpr float MaxSegmentHeight = 4.0f;  // the ground probe reaches 5 units above the hero
  static constexpr float MaxObjectHeight = 10.0f;
  static constexpr float BrickWidth = 1.5f;  // ten bricks span the track
  static constexpr float BrickHeight = 0.75f;
  static constexpr float StartClearance = 5.0f;    // the hero stands at z = 0 until the first tap
  static constexpr float FinaleClearance = 10.0f;  // room to reach the stop point before the finale
  static constexpr float SceneryClearance = 8.5f;  // scenery stands at |x| >= 8.5, off the track
  static constexpr int WallCost = 10;              // partners a brick wall takes
  static constexpr float BellReach = 0.5f;         // a flight rings the bell from columnHeight - this up
  static constexpr float HeroFightSeconds = 14.0f;  // a hero of size 1 against the boss's blows
  static constexpr float BlowsPerSecond = 3.0f;     // a steady tapper at the boss
};

inline constexpr std::array<std::string_view, 3> ColorNames = {"Yellow", "Green", "Pink"};  // by HammerColor

enum class LevelTheme { Meadow, Desert, Snow, Night };
inline constexpr std::array<std::string_view, 4> LevelThemeNames = {"meadow", "desert", "snow", "night"};

// Where an object stands. y is the height above the track surface at (x, z).
struct Placement {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  int source = -1;  // index in the file's "objects" array; rows, grids and lines share their index
};

struct PartnerData : Placement {
  HammerColor color = HammerColor::PINK;  // the partner's m_Color
};

struct DiamondData : Placement {};

struct ColorGateData : Placement {
  HammerColor color = HammerColor::PINK;  // the gate's myColor is its name, ColorNames[color]
  float width = 5.0f;
};

enum class ObstacleMode { Slide, Spin };
inline constexpr std::array<std::string_view, 2> ObstacleModeNames = {"slide", "spin"};

struct ObstacleData : Placement {
  ObstacleMode mode = ObstacleMode::Slide;
  float width = 4.0f;
  // The obstacle component's own fields for this mode.
  const char* dir() const { return mode == ObstacleMode::Slide ? "x" : "y"; }
  bool rotateNow() const { return mode == ObstacleMode::Spin; }
};

// An Obstacle_D gate at (x, z) with its D_Button at (buttonX, buttonZ) on the ground.
struct ButtonGateData : Placement {
  float buttonX = 0.0f;
  float buttonZ = 0.0f;
  float width = 15.0f;
};

// An Obstacle_D with otherCollider set: one leaf swinging for ever.
struct SwingLeafData : Placement {
  float width = 7.5f;
};

struct BrickWallData : Placement {
  int rows = 1;
  int columns = 1;
  float Width() const { return static_cast<float>(columns) * LevelSizes::BrickWidth; }
};

struct TrapData : Placement {
  float speed = 1.0f;  // TrapControl's m_Speed
  float width = 3.0f;
};

enum class RotatorProp { Bar, Cross, Windmill };
inline constexpr std::array<std::string_view, 3> RotatorPropNames = {"bar", "cross", "windmill"};

struct RotatorData : Placement {
  float speed = 0.0f;  // Rotator's speed, degrees per second
  RotatorProp prop = RotatorProp::Bar;
  float width = 6.0f;  // diameter of the turning prop
};

// Lava from z to z + length, centred on x.
struct LavaData : Placement {
  float length = 0.0f;
  float width = 0.0f;
};

// A "Cam" trigger across the track at z; the builder names a raising one "Cube_1".
struct CamTriggerData : Placement {
  static constexpr const char* RaiseName = "Cube_1";
  bool raise = false;
};

enum class WaterSide { Left, Right, Both };
inline constexpr std::array<std::string_view, 3> WaterSideNames = {"left", "right", "both"};

// Water beside the track from z to z + length (a WaterHandler surface).
struct WaterData : Placement {
  float length = 0.0f;
  WaterSide side = WaterSide::Both;
};

enum class BobProp { Buoy, Boat, Duck, Log };
inline constexpr std::array<std::string_view, 4> BobPropNames = {"buoy", "boat", "duck", "log"};

// A floating prop with a WaterBob.
struct BobData : Placement {
  BobProp prop = BobProp::Buoy;
};

enum class SceneryProp { Tree, Pine, Rock, Bush, Cactus, Palm, Snowman, Lamp, Fence, Flag };
inline constexpr std::array<std::string_view, 10> SceneryPropNames = {
    "tree", "pine", "rock", "bush", "cactus", "palm", "snowman", "lamp", "fence", "flag"};

struct SceneryData : Placement {
  SceneryProp prop = SceneryProp::Tree;
};

enum class SegmentKind { Flat, Ramp, Gap };
inline constexpr std::array<std::string_view, 3> SegmentKindNames = {"flat", "ramp", "gap"};

// One piece of the track from startZ to endZ. A ramp's height runs linearly from startHeight to
// endHeight; a gap has no ground, and its heights are those of the ground before it.
struct TrackSegment {
  SegmentKind kind = SegmentKind::Flat;
  float startZ = 0.0f;
  float endZ = 0.0f;
  float startHeight = 0.0f;
  float endHeight = 0.0f;
  int source = -1;  // index in the file's "segments" array, -1 for the default flat track
};

struct TrackData {
  float length = 0.0f;
  std::vector<TrackSegment> segments;  // in order, covering [0, length] without holes

  // The piece under z; a z on a boundary belongs to the piece that starts there.
  const TrackSegment* SegmentAt(float z) const {
    for (const TrackSegment& s : segments)
      if (z >= s.startZ && z < s.endZ) return &s;
    return segments.empty() || z != length ? nullptr : &segments.back();
  }
  float HeightAt(float z) const {
    const TrackSegment* s = SegmentAt(z);
    if (s == nullptr) return 0.0f;
    if (s->kind != SegmentKind::Ramp || s->endZ <= s->startZ) return s->endHeight;
    return s->startHeight + (s->endHeight - s->startHeight) * (z - s->startZ) / (s->endZ - s->startZ);
  }
  bool IsGapAt(float z) const {
    const TrackSegment* s = SegmentAt(z);
    return s != nullptr && s->kind == SegmentKind::Gap;
  }
};

struct TuningData {
  int toObtainPowerUp = 1;            // the level master's toObtainPowerUp
  float speedRate = 1.0f;             // the level master's m_SpeedRateByLevel
  bool shouldHelp = false;            // the HUD's shouldHelp
  std::optional<float> increaseRate;  // the hero's size step; the prefab's own when absent
};

enum class FinaleKind { Tester, Boss };
inline constexpr std::array<std::string_view, 2> FinaleKindNames = {"tester", "boss"};

// The end of the level. The stage begins at z; the stop point (tester) and the finish's end points
// belong to the finale prefab. Only the fields of its kind are read from the file.
struct FinaleData {
  FinaleKind kind = FinaleKind::Tester;
  float z = 0.0f;
  // Strength tester
  int fixedPoint = 0;          // StrengthTester's fixedPoint
  float columnHeight = 13.0f;  // height of the bell above the column's foot
  // Boss
  float health = 10.0f;     // the boss's myHealth at the start; mulRate = health / |mySize|
  float damageRate = 1.0f;  // the boss's damageRate
  float size = 2.0f;        // uniform local scale, mySize = (size, size, size)
};

struct LevelData {
  std::string file;  // the file name as given to the loader, for messages
  int number = 0;    // from the file name; the level scene is named by it
  std::string name;
  std::optional<LevelTheme> theme;
  TrackData track;
  TuningData tuning;
  std::optional<FinaleData> finale;

  // The objects in file order; rows, grids and lines are already expanded into their pieces.
  std::vector<PartnerData> partners;
  std::vector<DiamondData> diamonds;
  std::vector<ColorGateData> colorGates;
  std::vector<ObstacleData> obstacles;
  std::vector<ButtonGateData> buttonGates;
  std::vector<SwingLeafData> swingLeaves;
  std::vector<BrickWallData> brickWalls;
  std::vector<TrapData> traps;
  std::vector<RotatorData> rotators;
  std::vector<LavaData> lavas;
  std::vector<CamTriggerData> camTriggers;
  std::vector<WaterData> waters;
  std::vector<BobData> bobs;
  std::vector<SceneryData> scenery;

  std::string SceneName() const { return std::to_string(number); }
  static std::string_view ColorName(HammerColor c) { return ColorNames[static_cast<int>(c)]; }
};
