/*
 * Turns the entries of a level's object list into typed pieces, appended to the lists of the
 * LevelData it was given. Read handles one entry: it settles the kind, reads the position fields
 * that kind may have, lets ReadKind read the rest and add the pieces, and then refuses the fields
 * nobody asked for. Rows, grids and lines are expanded here into single partners and diamonds,
 * which is why Pieces can exceed the number of entries. Problems go to the shared list and rarely
 * stop the reading, so the pieces are only usable if that list ends up empty.
 */
#include "game/levelfile/LevelObjectReader.h"

namespace {

// In the order designers think of them, which is also the order the message lists them.
constexpr std::array<std::string_view, 3> ColorChoices = {"Green", "Yellow", "Pink"};
// Matched to ColorChoices by index, so "Green" in a file gives HammerColor::BLUE. A change to one
// array needs the same change in the other.
constexpr std::array<HammerColor, 3> ColorValues = {HammerColor::BLUE, HammerColor::YELLOW,
                                                    HammerColor::PINK};

enum class Along { Z, X };
constexpr std::array<std::string_view, 2> AlongNames = {"z", "x"};

// Positions on the track run from -Half to Half, and no gate, obstacle or other piece with a width
// may be wider than the track itself.
constexpr double Half = LevelSizes::TrackHalfWidth;
constexpr double Width = 2 * Half;

}  // namespace

// Works on the caller's level and problem list, which must outlive the reader. The level's file
// name has to be set already, because the problems are reported under it.
LevelObjectReader::LevelObjectReader(LevelData& level_, double trackLength_, bool trackKnown_,
                                     std::vector<LevelProblem>& problems_)
    : level(level_), trackLength(trackLength_), trackKnown(trackKnown_), problems(problems_) {}

void LevelObjectReader::ReadAll(const nlohmann::ordered_json& objects, const std::string& place) {
  for (size_t i = 0; i < objects.size(); ++i)
    Read(objects[i], place + "/" + std::to_string(i), static_cast<int>(i));
}

// Counts what the lists hold after expansion: a grid of 4 rows and 5 columns adds 20, a brick wall
// of any size 1. A kind with a new list has to be added here, or its pieces escape the loader's
// limit.
size_t LevelObjectReader::Pieces() const {
  return level.partners.size() + level.diamonds.size() + level.colorGates.size() + level.obstacles.size() +
         level.buttonGates.size() + level.swingLeaves.size() + level.brickWalls.size() + level.traps.size() +
         level.rotators.size() + level.lavas.size() + level.camTriggers.size() + level.waters.size() +
         level.bobs.size() + level.scenery.size();
}

// An unreadable track has length 0, and using that as the limit would refuse nearly every z for a
// mistake made elsewhere.
LevelObjectReader::Range LevelObjectReader::ZRange() const {
  if (!trackKnown) return {0.0, LevelSizes::MaxTrackLength};
  return {0.0, trackLength, false, "the length of the track"};
}

HammerColor LevelObjectReader::ReadColor(JsonObjectReader& o) {
  const std::optional<size_t> i = o.Choice("color", "a colour", ColorChoices);
  return i ? ColorValues[*i] : HammerColor::PINK;
}

// The fallback has two uses: for an optional field it is the real default, for a required one just
// a placeholder beside the reported problem. The range is checked on the double, before the cast
// to float.
float LevelObjectReader::ReadFloat(JsonObjectReader& o, std::string_view key, const Range& range,
                                   float fallback, Presence presence) {
  return static_cast<float>(o.Number(key, range, presence).value_or(fallback));
}

int LevelObjectReader::ReadInt(JsonObjectReader& o, std::string_view key, const Range& range, int fallback,
                               Presence presence) {
  return o.Integer(key, range, presence).value_or(fallback);
}

void LevelObjectReader::Read(const nlohmann::ordered_json& value, const std::string& place, int index) {
  JsonObjectReader o(value, place, level.file, problems);
  if (!o.IsObject()) return;
  const auto kindValue = value.find("kind");
  // Caught ahead of the general choice to give a message that says where these two come from. A
  // kind that is not a string equals neither and goes on to Choice.
  if (kindValue != value.end() && (*kindValue == "stopPoint" || *kindValue == "finish")) {
    o.Refuse(o.PlaceOf("kind"),
             JsonObjectReader::Describe(*kindValue) +
                 " is not an object kind: the finale brings its own stop point and finish");
    return;
  }
  // The index is cast to Kind below, so KindNames must list the names in the order of the
  // enumerators.
  const std::optional<size_t> kindIndex = o.Choice("kind", "an object kind", KindNames);
  if (!kindIndex) return;  // without a kind nobody can tell which fields belong
  const Kind kind = static_cast<Kind>(*kindIndex);

  Placement at;
  at.source = index;
  // A position field is read only for the kinds that have it. Water with an x is therefore refused
  // at the end as having an unknown field, not silently accepted.
  switch (kind) {
    case Kind::CamRaise:
    case Kind::CamLower:
    case Kind::Water:  // these span the track or lie along its sides
      break;
    case Kind::Bob:
    case Kind::Scenery:  // beside the track
      at.x = ReadFloat(o, "x", {-LevelSizes::SideHalfWidth, LevelSizes::SideHalfWidth}, 0.0f);
      break;
    default:
      at.x = ReadFloat(o, "x", {-Half, Half}, 0.0f);
      break;
  }
  at.z = ReadFloat(o, "z", ZRange(), 0.0f);
  if (kind != Kind::CamRaise && kind != Kind::CamLower && kind != Kind::Water && kind != Kind::Bob &&
      kind != Kind::Scenery)
    at.y = ReadFloat(o, "y", {0.0, LevelSizes::MaxObjectHeight}, 0.0f, Presence::Optional);

  // A bad field leaves a fallback in place; the loader gives no level once any problem is found.
  ReadKind(kind, o, at);
  o.RefuseUnknownFields();
}

// Each case must ask for every field its kind may have, since Read refuses the rest afterwards.
// Pieces made from one entry all copy `at`, and with it the index of that entry.
void LevelObjectReader::ReadKind(Kind kind, JsonObjectReader& o, const Placement& at) {
  switch (kind) {
    case Kind::Partner: {
      level.partners.push_back({at, ReadColor(o)});
      break;
    }
    case Kind::PartnerRow: {
      const HammerColor color = ReadColor(o);
      const int count = ReadInt(o, "count", {1, 20}, 1);
      const float spacing = ReadFloat(o, "spacing", {0.5, 15}, 2.0f, Presence::Optional);
      const Along along = ReadChoice(o, "along", "a direction", AlongNames, Along::Z, Presence::Optional);
      // Along z the row starts at the given point and runs forward; along x it is centred on it.
      // Four partners 2 apart at x = 0 stand at -3, -1, 1 and 3.
      for (int i = 0; i < count; ++i) {
        PartnerData p{at, color};
        if (along == Along::Z)
          p.z = at.z + static_cast<float>(i) * spacing;
        else
          p.x = at.x + (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * spacing;
        level.partners.push_back(p);
      }
      break;
    }
    case Kind::PartnerGrid: {
      const HammerColor color = ReadColor(o);
      const int rows = ReadInt(o, "rows", {1, 20}, 1);
      const int columns = ReadInt(o, "columns", {1, 10}, 1);
      const float spacing = ReadFloat(o, "spacing", {0.5, 15}, 2.0f, Presence::Optional);
      // Columns are centred on x and rows run forward from z: 2 rows of 3 columns, 2 apart, at x =
      // 1 and z = 10 give x = -1, 1, 3 at z = 10 and again at z = 12.
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
          PartnerData p{at, color};
          p.x = at.x + (static_cast<float>(c) - static_cast<float>(columns - 1) / 2.0f) * spacing;
          p.z = at.z + static_cast<float>(r) * spacing;
          level.partners.push_back(p);
        }
      break;
    }
    case Kind::Diamond:
      level.diamonds.push_back({at});
      break;
    case Kind::DiamondLine: {
      const int count = ReadInt(o, "count", {1, 50}, 1);
      const float spacing = ReadFloat(o, "spacing", {0.5, 20}, 3.0f, Presence::Optional);
      // Starts at the given z and is not centred: 3 diamonds 3 apart from z = 10 lie at 10, 13 and
      // 16.
      for (int i = 0; i < count; ++i) {
        DiamondData d{at};
        d.z = at.z + static_cast<float>(i) * spacing;
        level.diamonds.push_back(d);
      }
      break;
    }
    case Kind::ColorGate: {
      const HammerColor color = ReadColor(o);
      level.colorGates.push_back({at, color, ReadFloat(o, "width", {1, Width}, 5.0f, Presence::Optional)});
      break;
    }
    case Kind::Obstacle: {
      const auto mode = ReadChoice(o, "mode", "an obstacle mode", ObstacleModeNames, ObstacleMode::Slide);
      level.obstacles.push_back({at, mode, ReadFloat(o, "width", {0.5, Width}, 4.0f, Presence::Optional)});
      break;
    }
    case Kind::ButtonGate: {
      ButtonGateData gate{at};
      // The button has a position of its own, measured on the track like the gate's and not from
      // the gate. Its reader needs its own check for unknown fields, as the one in Read covers
      // only the outer object.
      if (std::optional<JsonObjectReader> button = o.Object("button")) {
        gate.buttonX = ReadFloat(*button, "x", {-Half, Half}, 0.0f);
        gate.buttonZ = ReadFloat(*button, "z", ZRange(), 0.0f);
        button->RefuseUnknownFields();
      }
      gate.width = ReadFloat(o, "width", {1, Width}, 15.0f, Presence::Optional);
      level.buttonGates.push_back(gate);
      break;
    }
    case Kind::SwingLeaf:
      level.swingLeaves.push_back({at, ReadFloat(o, "width", {1, Width}, 7.5f, Presence::Optional)});
      break;
    case Kind::BrickWall: {
      // Unlike in a partner grid, rows and columns stay numbers in a single piece.
      const int rows = ReadInt(o, "rows", {1, 10}, 1);
      level.brickWalls.push_back({at, rows, ReadInt(o, "columns", {1, 10}, 1)});
      break;
    }
    case Kind::Trap: {
      const float speed = ReadFloat(o, "speed", {0, 10}, 1.0f, Presence::Optional);
      level.traps.push_back({at, speed, ReadFloat(o, "width", {0.5, Width}, 3.0f, Presence::Optional)});
      break;
    }
    case Kind::Rotator: {
      // The speed is required and may be negative; the 0 only stands in for a refused value.
      const float speed = ReadFloat(o, "speed", {-720, 720}, 0.0f);
      const auto prop = ReadChoice(o, "prop", "a rotator prop", RotatorPropNames, RotatorProp::Bar);
      level.rotators.push_back(
          {at, speed, prop, ReadFloat(o, "width", {0.5, Width}, 6.0f, Presence::Optional)});
      break;
    }
    case Kind::Lava: {
      // Length and width must both be given, so the 1.0 values are placeholders and not defaults.
      const float length = ReadFloat(o, "length", {0, 200, true}, 1.0f);
      level.lavas.push_back({at, length, ReadFloat(o, "width", {0, Width, true}, 1.0f)});
      break;
    }
    // Both kinds share one list, and the flag tells them apart: true for CamRaise.
    case Kind::CamRaise:
    case Kind::CamLower:
      level.camTriggers.push_back({at, kind == Kind::CamRaise});
      break;
    case Kind::Water: {
      // Limited by the longest track allowed, not by the length of this one.
      const float length = ReadFloat(o, "length", {0, LevelSizes::MaxTrackLength, true}, 1.0f);
      level.waters.push_back({at, length, ReadChoice(o, "side", "a side", WaterSideNames, WaterSide::Both)});
      break;
    }
    case Kind::Bob:
      level.bobs.push_back({at, ReadChoice(o, "prop", "a floating prop", BobPropNames, BobProp::Buoy)});
      break;
    case Kind::Scenery:
      level.scenery.push_back(
          {at, ReadChoice(o, "prop", "a scenery prop", SceneryPropNames, SceneryProp::Tree)});
      break;
  }
}
