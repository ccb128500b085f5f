/*
 * Turns the text of a level file into a LevelData, or into a list of problems and no level.
 * LoadFile checks and reads the file and hands the text to LoadText, which parses it with
 * DuplicateKeys watching and then walks the document section by section. The sections share one
 * problem list and mostly read on after a problem with placeholder values, so one load can report
 * several mistakes. The track has to be read before the objects, because its length limits their
 * z. The level is handed out at the end only if the list is still empty.
 */
#include "game/levelfile/LevelLoader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "game/levelfile/JsonObjectReader.h"
#include "game/levelfile/LevelObjectReader.h"

namespace {

using Json = nlohmann::ordered_json;
using Presence = JsonObjectReader::Presence;
using Range = JsonObjectReader::NumberRange;

// The parsed document keeps only the last of two equal keys; this remembers where keys repeat, so a
// field written twice is refused instead of silently losing one of them. It also bounds the shape of
// the document while it is read: nesting depth and keys per object, so no text makes reading it slow
// (the parsed objects keep their keys in order and look them up one by one).
class DuplicateKeys {
 public:
  // Thrown to stop reading; the problem names the file and the place.
  struct TooLarge {
    LevelProblem problem;
  };

  // Both references must outlive the parse. Json::parse takes its callback by value, so the
  // problem list has to be the caller's own for the repeats to reach LoadText.
  DuplicateKeys(const std::string& file_, std::vector<LevelProblem>& problems_)
      : file(file_), problems(problems_) {}

  // Returning true keeps the value just read in the document; only a throw stops the reading.
  bool operator()(int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        // Checked before the new frame is added: with 32 open, the next start throws, and Path()
        // still names the place of the container being opened.
        if (frames.size() >= LevelLoader::MaxDepth)
          throw TooLarge{{file, Path(), "nested more than " + std::to_string(LevelLoader::MaxDepth) +
                                            " objects and arrays deep", false}};
        frames.emplace_back().array = event == Json::parse_event_t::array_start;
        break;
      case Json::parse_event_t::key: {
        Frame& frame = frames.back();
        // Set before the checks below, so that Path() ends in the key being refused.
        frame.key = parsed.get<std::string>();
        if (++frame.count > LevelLoader::MaxKeysPerObject)
          throw TooLarge{{file, Path(), "the object has more than " +
                                            std::to_string(LevelLoader::MaxKeysPerObject) + " fields", false}};
        // insert() gives false for a key already in the set. Reading goes on, so a key written
        // three times is reported twice.
        if (!frame.keys.insert(frame.key).second)
          problems.push_back({file, Path(), "the field appears more than once", false});
        break;
      }
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        // The closed container's frame goes first, since it is the parent's index that has to move
        // on.
        frames.pop_back();
        NextElement();
        break;
      case Json::parse_event_t::value:
        NextElement();
        break;
    }
    return true;
  }

 private:
  // One open object or array; `frames` holds them outermost first. An array uses only the index,
  // an object the count and the keys.
  struct Frame {
    bool array = false;
    size_t index = 0;
    size_t count = 0;  // keys read, repeated ones included
    std::string key;
    std::unordered_set<std::string> keys;
  };

  // A finished value moves the index only if it sat directly in an array. Under a key nothing
  // changes, and the outermost value has no frame at all.
  void NextElement() {
    if (!frames.empty() && frames.back().array) ++frames.back().index;
  }
  // Joins the index or current key of each open frame. At the second x of {"objects": [{}, {"x":
  // 1, "x": 2}]} the frames hold the key objects, the index 1 (the empty object moved it on from
  // 0) and the key x.
  std::string Path() const {
    std::string path;
    for (const Frame& f : frames) {
      if (f.array)
        path += "/" + std::to_string(f.index);
      else if (f.count > 0)
        path = JsonObjectReader::Pointer(path, f.key);
    }
    return path;
  }

  const std::string& file;
  std::vector<LevelProblem>& problems;
  std::vector<Frame> frames;
};

// Reads "<digits>" at `at` in `text`, moving `at` past them.
bool ReadDigits(const std::string& text, size_t& at, std::string& digits) {
  size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  digits = text.substr(start, at - start);
  return !digits.empty();
}

LevelProblem ParseProblem(const std::string& file, const Json::exception& error) {
  // The parser's own text reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
  const std::string what = error.what();
  size_t at = what.find("at line ");
  std::string line, column;
  if (at != std::string::npos) {
    // 8 is the length of "at line ", and the 9 below that of ", column "; they have to change
    // together with those texts.
    at += 8;
    if (ReadDigits(what, at, line) && what.compare(at, 9, ", column ") == 0) {
      at += 9;
      if (ReadDigits(what, at, column) && what.compare(at, 2, ": ") == 0)
        return {file, "line " + line + ", column " + column, what.substr(at + 2), false};
    }
  }
  const size_t bracket = what.find("] ");
  return {file, "", bracket == std::string::npos ? what : what.substr(bracket + 2), false};
}

// A refused length leaves 0 in the level, so `known` is what tells the caller whether that length
// may be used as a limit.
void ReadTrack(JsonObjectReader& t, LevelData& level, std::vector<LevelProblem>& problems, bool& known) {
  const std::optional<double> length =
      t.Number("length", {LevelSizes::MinTrackLength, LevelSizes::MaxTrackLength});
  level.track.length = static_cast<float>(length.value_or(0.0));
  const Json* segments = t.Array("segments", Presence::Optional);
  known = length.has_value();
  if (segments == nullptr) {
    // One flat piece over the whole track. Its source is -1 because no entry of a list stands
    // behind it; listed segments carry their index.
    if (length) level.track.segments.push_back({SegmentKind::Flat, 0.0f, level.track.length, 0.0f, 0.0f, -1});
    t.RefuseUnknownFields();
    return;
  }
  const std::string place = t.PlaceOf("segments");
  // A list of the wrong size is refused but still read, up to MaxSegments entries, so that
  // mistakes inside it are reported too.
  if (segments->empty() || segments->size() > LevelLoader::MaxSegments) {
    t.Refuse(place, segments->empty()
                        ? "expected at least one segment (leave the list out for a flat track)"
                        : "more than " + std::to_string(LevelLoader::MaxSegments) + " segments");
  }
  // A refused segment length counts as 0 and would spoil the sum, so the sum is compared only if
  // reading the segments added no problem.
  const size_t before = problems.size();
  // Summed as a double and cast only when stored, so rounding does not pile up and each segment
  // starts exactly where the one before it ends.
  double z = 0.0;
  float ground = 0.0f;  // height of the last ground, where a ramp or a gap starts
  for (size_t i = 0; i < segments->size() && i < LevelLoader::MaxSegments; ++i) {
    JsonObjectReader s((*segments)[i], place + "/" + std::to_string(i), level.file, problems);
    if (!s.IsObject()) continue;
    const std::optional<size_t> kind =
        s.Choice("kind", "a segment kind", SegmentKindNames, Presence::Optional);
    // Choice gives nothing both for a kind left out, which is allowed, and for a bad one; only the
    // second leaves the kind unknown.
    const bool kindKnown = kind.has_value() || !(*segments)[i].contains("kind");
    TrackSegment segment;
    // The index into SegmentKindNames becomes the enum value, so the names and the enumerators
    // must keep the same order.
    segment.kind = static_cast<SegmentKind>(kind.value_or(0));
    segment.source = static_cast<int>(i);
    const double segmentLength = s.Number("length", {0.0, LevelSizes::MaxTrackLength, true}).value_or(0.0);
    const Range heights{0.0, LevelSizes::MaxSegmentHeight};
    // A flat segment sets its own height, 0 if left out, while the others start at the ground
    // before them. Flat at 2, ramp to 5, then a gap gives 2 to 2, 2 to 5 and 5 to 5.
    segment.startHeight = ground;
    if (segment.kind == SegmentKind::Flat)
      segment.startHeight = static_cast<float>(s.Number("height", heights, Presence::Optional).value_or(0.0));
    if (segment.kind == SegmentKind::Ramp)
      segment.endHeight = static_cast<float>(s.Number("height", heights).value_or(0.0));
    else
      segment.endHeight = segment.startHeight;
    if (kindKnown) s.RefuseUnknownFields();  // a bad kind leaves open which fields belong
    segment.startZ = static_cast<float>(z);
    z += segmentLength;
    segment.endZ = static_cast<float>(z);
    if (segment.kind != SegmentKind::Gap) ground = segment.endHeight;
    level.track.segments.push_back(segment);
  }
  if (length && problems.size() == before && std::abs(z - *length) > 1e-3) {
    t.Refuse(place, "the segments add up to " + LevelProblem::FormatNumber(z) + ", but the track is " +
                        LevelProblem::FormatNumber(*length) + " long");
  }
  // Takes up the difference the check above tolerates: three segments of 33.3333 end at 99.9999 on
  // a track of 100, and the last one is stretched to 100.
  if (!level.track.segments.empty()) level.track.segments.back().endZ = level.track.length;
  t.RefuseUnknownFields();
}

void ReadTuning(JsonObjectReader& t, TuningData& tuning) {
  tuning.toObtainPowerUp = t.Integer("toObtainPowerUp", {1, 100}).value_or(1);
  tuning.speedRate =
      static_cast<float>(t.Number("speedRate", {0, 3, true}, Presence::Optional).value_or(1.0));
  tuning.shouldHelp = t.Boolean("shouldHelp", Presence::Optional).value_or(false);
  // Stored only if given, so that a field left out keeps what TuningData starts with.
  if (const std::optional<double> rate = t.Number("increaseRate", {0, 1, true}, Presence::Optional))
    tuning.increaseRate = static_cast<float>(*rate);
  t.RefuseUnknownFields();
}

void ReadFinale(JsonObjectReader& f, FinaleData& finale) {
  const std::optional<size_t> kind = f.Choice("kind", "a finale kind", FinaleKindNames);
  // The cast relies on FinaleKindNames being in the order of the enumerators.
  finale.kind = static_cast<FinaleKind>(kind.value_or(0));
  finale.z = static_cast<float>(f.Number("z", {0, LevelSizes::MaxTrackLength}).value_or(0.0));
  if (!kind) return;  // its fields depend on the kind
  // Each kind asks only for its own fields, so a health on a Tester is refused below as unknown.
  // Fields left out keep the values FinaleData came with.
  if (finale.kind == FinaleKind::Tester) {
    finale.fixedPoint = f.Integer("fixedPoint", {0, 20}, Presence::Optional).value_or(finale.fixedPoint);
    finale.columnHeight = static_cast<float>(
        f.Number("columnHeight", {1, 40}, Presence::Optional).value_or(finale.columnHeight));
  } else {
    finale.health =
        static_cast<float>(f.Number("health", {0, 1000, true}, Presence::Optional).value_or(finale.health));
    finale.damageRate = static_cast<float>(
        f.Number("damageRate", {0, 1000, true}, Presence::Optional).value_or(finale.damageRate));
    finale.size = static_cast<float>(f.Number("size", {0.5, 10}, Presence::Optional).value_or(finale.size));
  }
  f.RefuseUnknownFields();
}

}  // namespace

std::optional<int> LevelLoader::LevelNumberOf(const std::string& fileName) {
  const std::filesystem::path path(fileName);
  if (path.extension() != ".json") return std::nullopt;
  const std::string stem = path.stem().string();
  // Leading zeros would give two files for one level; nine digits keep the number an int.
  if (stem.empty() || stem.size() > 9 || stem[0] == '0') return std::nullopt;
  for (char c : stem)
    if (c < '0' || c > '9') return std::nullopt;
  // One to nine digits are left by now, at most 999999999, so stoi cannot throw.
  return std::stoi(stem);
}

LevelLoader::Result LevelLoader::LoadFile(const std::string& path) {
  Result result;
  std::error_code error;
  // With an error code these calls report failure without throwing. A path whose status cannot be
  // found out counts as not existing.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  std::string problem;
  if (!std::filesystem::exists(status))
    problem = "no such file";
  else if (!std::filesystem::is_regular_file(status))
    problem = "not a file";
  else if (const auto size = std::filesystem::file_size(path, error); !error && size > MaxFileBytes)
    problem = "the file has " + std::to_string(size) + " bytes, more than the " +
              std::to_string(MaxFileBytes) + " a level file may have";
  if (problem.empty()) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file inserts nothing here and goes on to LoadText as empty text, which the parser
    // refuses.
    text << in.rdbuf();
    if (in.bad() || !in.is_open())
      problem = "the file cannot be read";
    else
      return LoadText(text.str(), path);
  }
  result.problems.push_back({path, "", problem, false});
  return result;
}

LevelLoader::Result LevelLoader::LoadText(const std::string& text, const std::string& fileName) {
  Result result;
  std::vector<LevelProblem>& problems = result.problems;
  LevelData level;
  level.file = fileName;
  // A bad name does not end the load, so the problems in the content are reported along with it.
  if (const std::optional<int> number = LevelNumberOf(fileName))
    level.number = *number;
  else
    problems.push_back(
        {fileName, "", "the file name must be a level number and \".json\", like \"7.json\"", false});

  // LoadText can be called directly, without the size check in LoadFile, so the limit is held here
  // too, before any parsing.
  if (text.size() > MaxFileBytes) {
    problems.push_back({fileName, "", "the file has " + std::to_string(text.size()) + " bytes, more than the " +
                                          std::to_string(MaxFileBytes) + " a level file may have",
                        false});
    return result;
  }
  Json document;
  // Marks where the parse starts adding problems, so that one about the file name survives the cut
  // below.
  const size_t problemsBefore = problems.size();
  try {
    document = Json::parse(text, DuplicateKeys(fileName, problems));
  } catch (const Json::exception& error) {  // also a number too large for a double
    problems.push_back(ParseProblem(fileName, error));
    return result;
  } catch (const DuplicateKeys::TooLarge& refused) {
    problems.resize(problemsBefore);  // the repeats found so far say the same thing less clearly
    problems.push_back(refused.problem);
    return result;
  }

  JsonObjectReader root(document, "", fileName, problems);
  if (!root.IsObject()) return result;
  if (const std::optional<std::string> name = root.String("name", Presence::Optional)) {
    if (name->empty()) root.Refuse(root.PlaceOf("name"), "the name is empty (leave it out instead)");
    level.name = *name;
  }
  if (const std::optional<size_t> theme =
          root.Choice("theme", "a theme", LevelThemeNames, Presence::Optional))
    level.theme = static_cast<LevelTheme>(*theme);

  // Stays false if the track is missing or its length is refused; the objects are then held to the
  // largest allowed track instead.
  bool trackKnown = false;
  if (std::optional<JsonObjectReader> track = root.Object("track"))
    ReadTrack(*track, level, problems, trackKnown);
  if (std::optional<JsonObjectReader> tuning = root.Object("tuning")) ReadTuning(*tuning, level.tuning);

  if (const Json* objects = root.Array("objects")) {
    // Checked before reading, because one object can become many pieces: a full partner grid makes
    // 20 * 10 = 200, so 2000 objects make at most 400000 before the piece limit is checked.
    if (objects->size() > MaxObjects) {
      root.Refuse(root.PlaceOf("objects"), std::to_string(objects->size()) + " objects, more than the " +
                                               std::to_string(MaxObjects) + " a level may have");
    } else {
      LevelObjectReader reader(level, level.track.length, trackKnown, problems);
      reader.ReadAll(*objects, root.PlaceOf("objects"));
      if (reader.Pieces() > MaxPieces)
        root.Refuse(root.PlaceOf("objects"), "the objects make " + std::to_string(reader.Pieces()) +
                                                 " pieces, more than the " + std::to_string(MaxPieces) +
                                                 " a level may have");
    }
  }

  if (std::optional<JsonObjectReader> finale = root.Object("finale", Presence::Optional)) {
    // Created before it is read, since ReadFinale falls back on the values already in it. A level
    // without a finale leaves this empty.
    level.finale.emplace();
    ReadFinale(*finale, *level.finale);
  }
  // Has to come after all the reads above: a field counts as known because it was asked for.
  root.RefuseUnknownFields();

  // The one place where a level gets out, so placeholders left by refused fields never reach the
  // caller.
  if (problems.empty()) result.level = std::move(level);
  return result;
}
