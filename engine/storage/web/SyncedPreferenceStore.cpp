/*
 * Each change goes to the wrapped store first and the page is asked to copy afterwards, so the
 * copy can include it; a page without the hook is skipped.
 */
#include "engine/storage/web/SyncedPreferenceStore.h"

#include <emscripten/emscripten.h>

namespace engine {

void SyncedPreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
  inner_->Set(key, value);
  Sync();
}

void SyncedPreferenceStore::Delete(const std::string& key) {
  inner_->Delete(key);
  Sync();
}

void SyncedPreferenceStore::DeleteAll() {
  inner_->DeleteAll();
  Sync();
}

void SyncedPreferenceStore::Sync() {
  EM_ASM({ if (Module.bellstrikeSync) Module.bellstrikeSync(); });
}

}  // namespace engine
