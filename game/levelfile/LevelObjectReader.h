#pragma once
// Reads the "objects" array of a level file into LevelData's lists, one kind at a time, expanding
// partner rows and grids and diamond lines into their pieces.
#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/levelfile/JsonObjectReader.h"
#include "game/levelfile/LevelData.h"
#include "game/levelfile/LevelProblem.h"

class LevelObjectReader {
 public:
  static constexpr std::array<std::string_view, 18> KindNames = {
      "partner",  "partnerRow", "partnerGrid", "diamond",   "diamondLine", "colorGate",
      "obstacle", "buttonGate", "swingLeaf",   "brickWall", "trap",        "rotator",
      "lava",     "camRaise",   "camLower",    "water",     "bob",         "scenery"};

  // `trackLength` bounds every z; when the track itself was refused, the longest track does.
  LevelObjectReader(LevelData& level, double trackLength, bool trackKnown,
                    std::vector<LevelProblem>& problems);

  // `objects` is the array itself, found at `place`.
  void ReadAll(const nlohmann::ordered_json& objects, const std::string& place);
  // Every piece read so far, rows, grids and lines counted by their pieces.
  size_t Pieces() const;

 private:
  enum class Kind {
    Partner,
    PartnerRow,
    PartnerGrid,
    Diamond,
    DiamondLine,
    ColorGate,
    Obstacle,
    ButtonGate,
    SwingLeaf,
    BrickWall,
    Trap,
    Rotator,
    Lava,
    CamRaise,
    CamLower,
    Water,
    Bob,
    Scenery
  };
  using Presence = JsonObjectReader::Presence;
  using Range = JsonObjectReader::NumberRange;

  void Read(const nlohmann::ordered_json& value, const std::string& place, int index);
  void ReadKind(Kind kind, JsonObjectReader& o, const Placement& at);
  HammerColor ReadColor(JsonObjectReader& o);
  float ReadFloat(JsonObjectReader& o, std::string_view key, const Range& range, float fallback,
                  Presence presence = Presence::Required);
  int ReadInt(JsonObjectReader& o, std::string_view key, const Range& range, int fallback,
              Presence presence = Presence::Required);
  template <typename E, size_t N>
  E ReadChoice(JsonObjectReader& o, std::string_view key, std::string_view what,
               const std::array<std::string_view, N>& names, E fallback,
               Presence presence = Presence::Required) {
    return static_cast<E>(o.Choice(key, what, names, presence).value_or(static_cast<size_t>(fallback)));
  }
  Range ZRange() const;

  LevelData& level;
  double trackLength;
  bool trackKnown;
  std::vector<LevelProblem>& problems;
};
