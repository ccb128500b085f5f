/*
 * Gives typed access to whichever preference store is installed, starting with one in memory.
 * Getters look the key up and check the stored type, falling back to the caller's default; setters
 * pass the value on with its type.
 */
#include "engine/storage/PlayerPrefs.h"

#include <set>

#include "engine/platform/Log.h"
#include "engine/storage/MemoryPreferenceStore.h"

namespace engine {

namespace {

// Built on first call, so preferences work even during static initialisation. The pointer is kept
// non-null, which Store() relies on.
std::unique_ptr<PreferenceStore>& Installed() {
  static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
  return store;
}

}  // namespace

PreferenceStore& PlayerPrefs::Store() { return *Installed(); }

// The old store is destroyed here and its values are not carried over, so install the store before
// reading or writing.
void PlayerPrefs::Use(std::unique_ptr<PreferenceStore> store) {
  Installed() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

template <typename T>
T PlayerPrefs::Get(const std::string& key, const T& defaultValue) {
  const PreferenceValue* value = Store().Find(key);
  const T* typed = value ? std::get_if<T>(value) : nullptr;
  if (value && !typed) {
    // A value of the wrong form is read as the default, never trusted; said once per key.
    static std::set<std::string> reported;
    // Each T has its own set, so a key misread both as int and as string is reported twice.
    if (reported.insert(key).second)
      Log::Warning("Preference '" + key + "' holds a value of another type; reading its default");
  }
  return typed ? *typed : defaultValue;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) { return Get(key, defaultValue); }

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Store().Set(key, value); }

// Numbers are not converted: a key set to the int 3 reads here as the default, not 3.0.
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }

void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().Set(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().Set(key, value); }

// True for a value of any type, so a typed getter may still return its default.
bool PlayerPrefs::HasKey(const std::string& key) { return Store().Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(const std::string& key) { Store().Delete(key); }

void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }

void PlayerPrefs::Save() { Store().RetryPendingWrites(); }

std::string PlayerPrefs::SavingProblem() { return Store().SavingProblem(); }

PlayerPrefs::Batch::Batch() { Store().BeginBatch(); }

PlayerPrefs::Batch::~Batch() { Store().EndBatch(); }

}  // namespace engine
