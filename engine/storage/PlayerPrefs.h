#pragma once
// engine/storage: the persistent key-value preferences (SQLite) that hold all progress.
//
// The persistent key-value preferences that hold all progress. Every write is already durable when
// it returns, so Save() has nothing left to do. A key keeps the type it was last written with:
// reading it as another type gives the default.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/storage/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
 public:
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static void SetInt(const std::string& key, int32_t value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save() {}

  // Installs the backing store; null goes back to a fresh in-memory one, the default.
  static void Use(std::unique_ptr<PreferenceStore> store);

 private:
  static PreferenceStore& Store();
  template <typename T>
  static T Get(const std::string& key, const T& defaultValue);
};

}  // namespace engine
