#pragma once
// Preferences that last for the run only: the default store, for tests and when the file fails.
#include <unordered_map>

#include "engine/storage/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  const PreferenceValue* Find(const std::string& key) const override;
  void Set(const std::string& key, const PreferenceValue& value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;

 private:
  std::unordered_map<std::string, PreferenceValue> values;
};

}  // namespace engine
