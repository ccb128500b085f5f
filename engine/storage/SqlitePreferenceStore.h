#pragma once
// Preferences in an SQLite file, prefs.sqlite in the data folder. Each write is its own committed,
// fsynced transaction (a batch is one transaction), so killing the game at any moment keeps every
// value written before; reads come from a copy in memory and never touch the disk.
//
// Two kinds of trouble are told apart. A damaged file (not a database, corrupt pages, a failed
// integrity check, a table that is not ours) is moved aside and a fresh one started. A system that
// cannot serve the file now (a full disk, a read-only folder or file, an I/O error, no permission,
// another game holding the folder's lock) never costs the file: what can be read is read, play goes on,
// the writes are kept in memory and written once the system allows, and SavingProblem() says why not.
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/storage/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public PreferenceStore {
 public:
  static constexpr const char* FileName = "prefs.sqlite";
  // Held with an advisory lock by the game that saves into the folder.
  static constexpr const char* LockFileName = "prefs.lock";

  // Never fails: at worst the preferences live in memory for the run, with the reason logged.
  static std::unique_ptr<PreferenceStore> Open(const std::string& folder);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  const PreferenceValue* Find(const std::string& key) const override;
  void Set(const std::string& key, const PreferenceValue& value) override;
  void Delete(const std::string& key) override;
  void DeleteAll() override;
  void BeginBatch() override;
  void EndBatch() override;
  void RetryPendingWrites() override;
  std::string SavingProblem() const override { return problem; }

 private:
  enum class Verdict { Ok, Damaged, Unavailable };
  struct Connection;

  SqlitePreferenceStore(std::string path, std::string folder) : path(std::move(path)), folder(std::move(folder)) {}
  static Connection Connect(const std::string& path, bool writable);
  bool Adopt(sqlite3* database);
  bool Prepare();
  bool Load(sqlite3* from, std::string& error);
  bool TakeFolderLock();
  bool Reconnect();
  void Flush();
  bool WritePending();
  bool Step(sqlite3_stmt* statement);
  void SavingFailed(const std::string& why);

  std::string path;
  std::string folder;
  sqlite3* database = nullptr;  // null while the file cannot be written
  int lockFd = -1;
  // Finalizes the statements and closes the database; the next write opens it again.
  void CloseConnection();
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  sqlite3_stmt* deleteAllStatement = nullptr;
  std::unordered_map<std::string, PreferenceValue> cache;
  // Changed since the last successful write: keys to write (or delete, when absent from the cache).
  std::set<std::string> pending;
  bool wipePending = false;
  int batchDepth = 0;
  std::string problem;
  std::string lastError;
  int lastCode = 0;
};

}  // namespace engine
