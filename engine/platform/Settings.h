#pragma once
// Build settings: ad keys and unit ids, links, house-ad document URLs, the simulated ad network's
// behaviour. Defaults come from the shipped defaults file; a settings.json in the config folder
// overrides single keys. Keys are dotted paths into the JSON objects ("ads.rewardedAdUnitId").
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Settings {
 public:
  // Reads the defaults file and then the user file (missing is fine). A file that cannot be parsed
  // is logged with the parser's message and ignored, so a bad user file never loses the defaults.
  static void Load(const std::string& defaultsPath, const std::string& userPath);
  // The shipped defaults and the config folder's settings.json; runs on first use when Load was not called.
  static void LoadDefaultFiles();

  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static double GetNumber(const std::string& key, double fallback = 0.0);
  static bool GetBool(const std::string& key, bool fallback = false);
  static bool Has(const std::string& key);

  // Tests and the command line set single keys; a set value wins over both files.
  static void Set(const std::string& key, const nlohmann::json& value);
  // Forgets everything; the next read loads the default files again.
  static void Reset();

  static std::string DefaultsPath();  // settings/defaults.json in the data root
  static std::string UserPath();      // settings.json in the config folder

 private:
  static const nlohmann::json* Find(const std::string& key);
};

}  // namespace engine
