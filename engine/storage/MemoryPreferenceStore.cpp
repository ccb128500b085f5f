/*
 * Keeps preferences in a hash map: lookups return pointers into it, and writes change it at once.
 */
#include "engine/storage/MemoryPreferenceStore.h"

namespace engine {

const PreferenceValue* MemoryPreferenceStore::Find(const std::string& key) const {
  auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

// Replaces the old value's type along with the value.
void MemoryPreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
  values.insert_or_assign(key, value);
}

void MemoryPreferenceStore::Delete(const std::string& key) { values.erase(key); }

void MemoryPreferenceStore::DeleteAll() { values.clear(); }

}  // namespace engine
