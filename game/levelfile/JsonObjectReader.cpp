/*
 * Reads the fields of one JSON object with type and range checks, and collects problems in a list
 * so that one bad field does not stop the rest. Each typed reader goes through Find, which notes
 * the name as asked; a value that does not fit is refused with its JSON pointer and comes back
 * empty. Child readers report to the same list. RefuseUnknownFields belongs after the last read,
 * because it refuses the fields not asked for until then.
 */
#include "game/levelfile/JsonObjectReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The casts matter: tolower is undefined for negative values, which a plain char can hold for
  // bytes beyond ASCII.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Keeps a pointer to value, not a copy, so the document must outlive the reader. A value that is
// not an object is refused once, here; later reads then return nothing and add no further
// problems.
JsonObjectReader::JsonObjectReader(const nlohmann::ordered_json& value, std::string place_,
                                   const std::string& file_, std::vector<LevelProblem>& problems_)
    : place(std::move(place_)), file(file_), problems(problems_) {
  if (value.is_object())
    object = &value;
  else
    Refuse(place, "expected an object, got " + Describe(value));
}

std::string JsonObjectReader::Pointer(const std::string& parent, std::string_view key) {
  // JSON pointers escape "~" as "~0" and "/" as "~1".
  std::string escaped;
  // A single pass, so the "~" written for a "/" is not escaped again: "a/b~c" becomes "a~1b~0c".
  for (char c : key) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return parent + "/" + escaped;
}

std::string JsonObjectReader::PlaceOf(std::string_view key) const { return Pointer(place, key); }

void JsonObjectReader::Refuse(const std::string& at, const std::string& problem) {
  problems.push_back({file, at, problem, false});
}

std::string JsonObjectReader::Describe(const nlohmann::ordered_json& value) {
  switch (value.type()) {
    case nlohmann::ordered_json::value_t::object:
      return "an object";
    case nlohmann::ordered_json::value_t::array:
      return "an array";
    case nlohmann::ordered_json::value_t::string: {
      std::string text = value.dump();
      // The sizes count the quotes: a 50-byte dump keeps its first 38 bytes, opening quote
      // included, and gains three dots and a closing quote, 42 in all.
      if (text.size() > 42) text = text.substr(0, 38) + "...\"";  // a whole paragraph helps nobody
      return text;
    }
    default:
      return value.dump();  // numbers, true, false, null as written
  }
}

std::string JsonObjectReader::ListOf(std::span<const std::string> names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    // Three names read as "a", "b" or "c"; a single name stands alone.
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += Quoted(names[i]);
  }
  return list;
}

const nlohmann::ordered_json* JsonObjectReader::Find(std::string_view key, Presence presence) {
  // Noted before the lookup, so an absent optional field still counts as known and is listed among
  // the expected names, once even if read twice.
  if (std::find(asked.begin(), asked.end(), key) == asked.end()) asked.emplace_back(key);
  if (object == nullptr) return nullptr;
  const auto it = object->find(key);
  // A field holding null counts as found, so the typed readers refuse it for its type even when it
  // is optional.
  if (it != object->end()) return &*it;
  if (presence == Presence::Required) Refuse(place, "missing field " + Quoted(key));
  return nullptr;
}

bool JsonObjectReader::CheckRange(std::string_view key, const nlohmann::ordered_json& value,
                                  const NumberRange& range) {
  const double v = value.get<double>();
  // Only the lower limit can be exclusive: for 0 to 10 with minExclusive, 0 is refused while 0.5
  // and 10 pass.
  const bool low = range.minExclusive ? v <= range.min : v < range.min;
  if (!low && v <= range.max) return true;
  std::string expected = range.minExclusive ? "more than " + LevelProblem::FormatNumber(range.min) + " up to "
                                            : LevelProblem::FormatNumber(range.min) + " to ";
  expected += LevelProblem::FormatNumber(range.max);
  if (!range.note.empty()) expected += ", " + range.note;
  Refuse(PlaceOf(key), value.dump() + " is out of range (expected " + expected + ")");
  return false;
}

std::optional<double> JsonObjectReader::Number(std::string_view key, const NumberRange& range,
                                               Presence presence) {
  const nlohmann::ordered_json* value = Find(key, presence);
  if (value == nullptr) return std::nullopt;
  if (!value->is_number()) {
    Refuse(PlaceOf(key), "expected a number, got " + Describe(*value));
    return std::nullopt;
  }
  if (!CheckRange(key, *value, range)) return std::nullopt;
  return value->get<double>();
}

std::optional<int> JsonObjectReader::Integer(std::string_view key, const NumberRange& range,
                                             Presence presence) {
  const nlohmann::ordered_json* value = Find(key, presence);
  if (value == nullptr) return std::nullopt;
  // 10.0 is ten; 2.5 partners are not.
  if (!value->is_number() ||
      (value->is_number_float() && std::trunc(value->get<double>()) != value->get<double>())) {
    Refuse(PlaceOf(key), "expected an integer, got " + Describe(*value));
    return std::nullopt;
  }
  // Checked as a double before the cast below, so a range whose limits fit an int also keeps the
  // cast from overflowing.
  if (!CheckRange(key, *value, range)) return std::nullopt;
  return static_cast<int>(value->get<double>());
}

std::optional<bool> JsonObjectReader::Boolean(std::string_view key, Presence presence) {
  const nlohmann::ordered_json* value = Find(key, presence);
  if (value == nullptr) return std::nullopt;
  if (!value->is_boolean()) {
    Refuse(PlaceOf(key), "expected true or false, got " + Describe(*value));
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<std::string> JsonObjectReader::String(std::string_view key, Presence presence) {
  const nlohmann::ordered_json* value = Find(key, presence);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) {
    Refuse(PlaceOf(key), "expected a string, got " + Describe(*value));
    return std::nullopt;
  }
  return value->get<std::string>();
}

// Returns the index of the match, so the order of names must agree with what the caller maps it
// to. Matching is case-sensitive: "pink" is refused where "Pink" is expected, with a hint that
// names "Pink".
std::optional<size_t> JsonObjectReader::Choice(std::string_view key, std::string_view what,
                                               std::span<const std::string_view> names, Presence presence) {
  const std::optional<std::string> text = String(key, presence);
  if (!text) return std::nullopt;
  for (size_t i = 0; i < names.size(); ++i)
    if (*text == names[i]) return i;
  std::vector<std::string> list(names.begin(), names.end());
  std::string problem = Describe(*text) + " is not " + std::string(what) + " (expected " + ListOf(list);
  for (std::string_view name : names)
    if (SameIgnoringCase(*text, name)) problem += "; did you mean " + Quoted(name) + "?";
  Refuse(PlaceOf(key), problem + ")");
  return std::nullopt;
}

std::optional<JsonObjectReader> JsonObjectReader::Object(std::string_view key, Presence presence) {
  const nlohmann::ordered_json* value = Find(key, presence);
  if (value == nullptr) return std::nullopt;
  // The child's constructor has already recorded the problem if the value is not an object, so
  // none is added here.
  JsonObjectReader child(*value, PlaceOf(key), file, problems);
  if (!child.IsObject()) return std::nullopt;
  return child;
}

// Checks only that the value is an array; its elements are left to the caller. The pointer leads
// into the document and is valid only as long as that is.
const nlohmann::ordered_json* JsonObjectReader::Array(std::string_view key, Presence presence) {
  const nlohmann::ordered_json* value = Find(key, presence);
  if (value == nullptr) return nullptr;
  if (!value->is_array()) {
    Refuse(PlaceOf(key), "expected an array, got " + Describe(*value));
    return nullptr;
  }
  return value;
}

void JsonObjectReader::RefuseUnknownFields() {
  // The constructor has already refused a value that is not an object.
  if (object == nullptr) return;
  for (const auto& [key, value] : object->items())
    if (std::find(asked.begin(), asked.end(), key) == asked.end())
      Refuse(PlaceOf(key), "unknown field (expected " + ListOf(asked) + ")");
}
