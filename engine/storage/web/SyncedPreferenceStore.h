#pragma once
#include <memory>

#include "engine/storage/PreferenceStore.h"

namespace engine {

// The browser's preference store: another store (SQLite's, in the saved data folder) whose files
// live in memory and are copied to IndexedDB by the page. After each write the page is asked to copy
// them; copies that are asked for while one runs become one more copy after it, so the last write
// is always in IndexedDB once the copies settle.
class SyncedPreferenceStore : public PreferenceStore {
 public:
  explicit SyncedPreferenceStore(std::unique_ptr<PreferenceStore> inner) : inner_(std::move(inner)) {}

  const PreferenceValue* Find(const std::string& key) const override { return inner_->Find(key); }
  void Set(const std::string& key, const PreferenceValue& value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;

  // Asks the page to copy the data folder to IndexedDB.
  static void Sync();

 private:
  std::unique_ptr<PreferenceStore> inner_;
};

}  // namespace engine
