#pragma once
// Reads the fields of one JSON object of a level file, recording a problem for each missing field,
// wrong type, number out of range or unknown name instead of stopping at the first.
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levelfile/LevelProblem.h"

class JsonObjectReader {
 public:
  enum class Presence { Required, Optional };

  struct NumberRange {
    NumberRange(double min_, double max_, bool minExclusive_ = false, std::string note_ = {})
        : min(min_), max(max_), minExclusive(minExclusive_), note(std::move(note_)) {}
    double min;
    double max;
    bool minExclusive;  // (min, max] rather than [min, max]
    std::string note;   // appended to the expected range, e.g. "the length of the track"
  };

  // `place` is the JSON pointer of `value`, empty for the whole document. Records a problem at once
  // when `value` is not an object.
  JsonObjectReader(const nlohmann::ordered_json& value, std::string place, const std::string& file,
                   std::vector<LevelProblem>& problems);

  bool IsObject() const { return object != nullptr; }
  const std::string& Place() const { return place; }
  std::string PlaceOf(std::string_view key) const;

  // Each reader gives nothing when the field is absent (a problem only if it is required) or bad.
  std::optional<double> Number(std::string_view key, const NumberRange& range,
                               Presence presence = Presence::Required);
  std::optional<int> Integer(std::string_view key, const NumberRange& range,
                             Presence presence = Presence::Required);
  std::optional<bool> Boolean(std::string_view key, Presence presence = Presence::Required);
  std::optional<std::string> String(std::string_view key, Presence presence = Presence::Required);
  // A string that must be one of `names` (compared exactly); gives its index. `what` names the
  // choice with its article: "a colour".
  std::optional<size_t> Choice(std::string_view key, std::string_view what,
                               std::span<const std::string_view> names,
                               Presence presence = Presence::Required);
  std::optional<JsonObjectReader> Object(std::string_view key, Presence presence = Presence::Required);
  const nlohmann::ordered_json* Array(std::string_view key, Presence presence = Presence::Required);

  // Refuses every field none of the readers above asked for; the problem lists the ones they did.
  void RefuseUnknownFields();

  void Refuse(const std::string& at, const std::string& problem);

  // "a string" for a type mismatch; values are shown as written: "Red" in quotes, 9, true.
  static std::string Describe(const nlohmann::ordered_json& value);
  static std::string ListOf(std::span<const std::string> names);
  static std::string Pointer(const std::string& parent, std::string_view key);

 private:
  const nlohmann::ordered_json* Find(std::string_view key, Presence presence);
  bool CheckRange(std::string_view key, const nlohmann::ordered_json& value, const NumberRange& range);

  const nlohmann::ordered_json* object = nullptr;
  std::string place;
  const std::string& file;
  std::vector<LevelProblem>& problems;
  std::vector<std::string> asked;  // in the order asked, for the unknown-field message
};
