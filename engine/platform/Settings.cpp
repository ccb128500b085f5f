/*
 * Keeps one JSON tree for the whole process and answers dotted-key lookups from it. Load empties
 * the tree, merges the defaults file in freely, then lays the user file over it with each key
 * checked against the defaults. Find and Set load the default files first when the loaded flag is
 * unset; Load sets that flag and Reset clears it.
 */
#include "engine/platform/Settings.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/DataRoot.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
nlohmann::json& Values() {
  static nlohmann::json values = nlohmann::json::object();
  return values;
}
bool& Loaded() {
  static bool loaded = false;
  return loaded;
}

// Copies every leaf of `from` into `into`, so a user file can override one key of a group.
void MergeInto(nlohmann::json& into, const nlohmann::json& from) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    // Only two objects are merged key by key; anything else, arrays included, replaces the old
    // value whole. {"a":{"b":1}} with {"a":{"c":2}} keeps both b and c.
    if (it.value().is_object() && into.contains(it.key()) && into[it.key()].is_object()) {
      MergeInto(into[it.key()], it.value());
    } else {
      into[it.key()] = it.value();
    }
  }
}

// The JSON library has separate types for signed, unsigned and floating numbers; they count as one
// kind here, so 5 may be overridden by 2.5.
bool SameKind(const nlohmann::json& a, const nlohmann::json& b) {
  return (a.is_number() && b.is_number()) || a.type() == b.type();
}

// As MergeInto, but a user file may only change keys the defaults have, each to a value of the same
// kind; anything else is said once, with the key, and left out.
void MergeChecked(nlohmann::json& into, const nlohmann::json& from, const std::string& prefix,
                  const std::string& path) {
  for (auto it = from.begin(); it != from.end(); ++it) {
    // The full dotted path, for the warnings; nested calls pass the group's name and a dot as the
    // prefix.
    const std::string key = prefix + it.key();
    auto existing = into.find(it.key());
    if (existing == into.end()) {
      Log::Warning("Settings file " + path + ": unknown key \"" + key + "\" ignored");
    } else if (existing->is_object() && it.value().is_object()) {
      MergeChecked(*existing, it.value(), key + ".", path);
    } else if (!SameKind(*existing, it.value())) {
      Log::Warning("Settings file " + path + ": key \"" + key + "\" should be " + existing->type_name() +
                   " but is " + it.value().type_name() + "; ignored");
    } else {
      *existing = it.value();
    }
  }
}

// Never fatal: a file that cannot be read or parsed is said once and left out.
void ReadFile(const std::string& path, bool mustExist, bool checkAgainstDefaults) {
  std::error_code error;
  // The error_code form does not throw; a path whose status cannot be read counts as missing
  // below. Only the defaults file is reported when missing.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    if (mustExist) Log::Warning("Settings file " + path + " cannot be read; using built-in fallbacks");
    return;
  }
  // Caught here because some systems let a directory be opened as a stream, which would show up
  // later as a confusing parse error.
  if (!std::filesystem::is_regular_file(status)) {
    Log::Warning("Settings file " + path + " is not a file; ignored");
    return;
  }
  std::ifstream in(path);
  if (!in) {
    Log::Warning("Settings file " + path + " cannot be read (" + std::strerror(errno) + "); ignored");
    return;
  }
  try {
    // The whole file is parsed before any of it is merged, so a syntax error anywhere leaves the
    // tree untouched.
    nlohmann::json parsed = nlohmann::json::parse(in);
    if (!parsed.is_object()) {
      Log::Warning("Settings file " + path + " is not a JSON object; ignored");
      return;
    }
    if (checkAgainstDefaults)
      MergeChecked(Values(), parsed, "", path);
    else
      MergeInto(Values(), parsed);
  } catch (const std::exception& failure) {
    Log::Warning("Settings file " + path + " ignored: " + failure.what());
  }
}

// "a.b.c" gives a, b and c. A key without dots gives one part, and an empty key gives one empty
// part.
std::vector<std::string> SplitKey(const std::string& key) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t dot = key.find('.', start);
    // For the last part `dot` is npos, and substr cuts the oversized length at the end of the key.
    parts.push_back(key.substr(start, dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

}  // namespace

void Settings::Load(const std::string& defaultsPath, const std::string& userPath) {
  Values() = nlohmann::json::object();
  // Set even if neither file can be read, so later lookups go to the callers' fallbacks instead of
  // reading and warning again.
  Loaded() = true;
  ReadFile(defaultsPath, true, false);
  // Without the defaults there is nothing to check the user's keys against.
  const bool haveDefaults = !Values().empty();
  if (!userPath.empty()) ReadFile(userPath, false, haveDefaults);
}

void Settings::LoadDefaultFiles() { Load(DefaultsPath(), UserPath()); }

std::string Settings::DefaultsPath() { return DataRoot::Path() + "/settings/defaults.json"; }

std::string Settings::UserPath() { return Application::configPath() + "/settings.json"; }

// The pointer leads into the shared tree, so use it before the next Load, Set or Reset. It may
// point to a whole group, which makes Has true for "ads" as well as for a key inside it.
const nlohmann::json* Settings::Find(const std::string& key) {
  if (!Loaded()) LoadDefaultFiles();
  const nlohmann::json* node = &Values();
  for (const std::string& part : SplitKey(key)) {
    // The path goes on below a plain value, so there is nothing to find.
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

bool Settings::Has(const std::string& key) { return Find(key) != nullptr; }

// A value of another kind gives the fallback, just as a missing key does, and no warning; the
// other getters do the same.
std::string Settings::GetString(const std::string& key, const std::string& fallback) {
  const nlohmann::json* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : fallback;
}

double Settings::GetNumber(const std::string& key, double fallback) {
  const nlohmann::json* value = Find(key);
  return value && value->is_number() ? value->get<double>() : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
  const nlohmann::json* value = Find(key);
  return value && value->is_boolean() ? value->get<bool>() : fallback;
}

void Settings::Set(const std::string& key, const nlohmann::json& value) {
  // Without this the first read would load the files, and Load empties the tree, losing the value
  // set here.
  if (!Loaded()) LoadDefaultFiles();
  nlohmann::json* node = &Values();
  for (const std::string& part : SplitKey(key)) {
    // Makes missing groups on the way: operator[] adds a null, which the next round turns into an
    // object. A plain value in the way is replaced, so setting "a.b" where a is 5 drops the 5.
    if (!node->is_object()) *node = nlohmann::json::object();
    node = &(*node)[part];
  }
  *node = value;
}

void Settings::Reset() {
  Values() = nlohmann::json::object();
  Loaded() = false;
}

}  // namespace engine
