#pragma once
// Where PlayerPrefs keeps its values. Each key holds one typed value; the type is part of the value,
// so a key written as a float is not an int.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<int32_t, float, std::string>;

class PreferenceStore {
 public:
  virtual ~PreferenceStore();
  // Null when the key is absent; the pointer is valid until the next write.
  virtual const PreferenceValue* Find(const std::string& key) const = 0;
  // Each write is kept (durably, if the store is persistent) before it returns, unless a batch is open.
  virtual void Set(const std::string& key, const PreferenceValue& value) = 0;
  virtual void Delete(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // Writes between BeginBatch and the matching EndBatch are kept together or not at all. Batches nest;
  // the outermost EndBatch writes them.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}
  // Writes again what could not be written before (a full disk, a read-only folder).
  virtual void RetryPendingWrites() {}
  // Why progress is not being kept on disk now; empty while it is.
  virtual std::string SavingProblem() const { return ""; }
};

}  // namespace engine
