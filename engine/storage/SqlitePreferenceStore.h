#pragma once
// Preferences in an SQLite file, prefs.sqlite in the data folder. Each write is its own committed,
// fsynced transaction, so killing the game at any moment keeps every value written before; reads
// come from a copy in memory and never touch the disk.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* FileName = "prefs.sqlite";

  // A file that cannot be read is moved aside (prefs.sqlite.broken-<time>) with a warning and a
  // fresh one started; if even that fails the run goes on with memory-only preferences.
  static std::unique_ptr<PreferenceStore> Open(const std::string& folder);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const PreferenceValue* Find(const std::string& key) const override;
  void Set(const std::string& key, const PreferenceValue& value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;

 private:
  struct Attempt;
  explicit SqlitePreferenceStore(sqlite3* database) : database(database) {}
  static Attempt TryOpen(const std::string& path);
  bool Prepare();
  bool Load();
  bool Run(sqlite3_stmt* statement);
  void ReportFailure(const std::string& what);

  sqlite3* database;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  sqlite3_stmt* deleteAllStatement = nullptr;
  std::unordered_map<std::string, PreferenceValue> cache;
  std::string lastError;
};

}  // namespace engine
