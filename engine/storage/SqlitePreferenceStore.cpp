#include "engine/storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/storage/MemoryPreferenceStore.h"

namespace engine {

namespace fs = std::filesystem;

struct SqlitePreferenceStore::Attempt {
  std::unique_ptr<SqlitePreferenceStore> store;
  std::string error;
  bool fileAtFault = true;  // false when the file is merely locked or memory ran out
};

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

const char* TypeName(const PreferenceValue& value) {
  static constexpr const char* names[] = {"int", "float", "string"};
  return names[value.index()];
}

bool Execute(sqlite3* database, const char* sql) {
  return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// quick_check reads every page, so damage anywhere in the file shows now, not at a later write.
bool PassesQuickCheck(sqlite3* database) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) return false;
  bool ok = false;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const unsigned char* verdict = sqlite3_column_text(statement, 0);
    ok = verdict != nullptr && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
  }
  sqlite3_finalize(statement);
  return ok;
}

std::string BrokenName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string name = path + ".broken-" + stamp;
  std::error_code error;
  for (int n = 2; fs::exists(fs::symlink_status(name, error)); ++n)
    name = path + ".broken-" + stamp + "-" + std::to_string(n);
  return name;
}

// The journal files go too: a stale write-ahead log must not be replayed into the fresh file.
bool MoveAside(const std::string& path, const std::string& target, std::string& problem) {
  std::error_code error;
  fs::rename(path, target, error);
  if (error) {
    problem = "could not move it aside: " + error.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(fs::symlink_status(path + suffix, error)))
      fs::rename(path + suffix, target + suffix, error);
  }
  return true;
}

}  // namespace

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Open(const std::string& folder) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);  // a failure shows as a failed open just below
  const std::string path = (fs::path(folder) / FileName).string();

  Attempt attempt = TryOpen(path);
  if (attempt.store) return std::move(attempt.store);

  std::string problem = attempt.error;
  if (attempt.fileAtFault && fs::exists(fs::symlink_status(path, ignored))) {
    const std::string aside = BrokenName(path);
    if (MoveAside(path, aside, problem)) {
      Log::Warning("Preferences file " + path + " could not be read (" + attempt.error + "); moved it to " +
                   aside + " and started with fresh preferences");
      Attempt fresh = TryOpen(path);
      if (fresh.store) return std::move(fresh.store);
      problem = fresh.error;
    }
  }
  Log::Error("Could not open preferences file " + path + " (" + problem +
             "); preferences will not be saved this run");
  return std::make_unique<MemoryPreferenceStore>();
}

SqlitePreferenceStore::Attempt SqlitePreferenceStore::TryOpen(const std::string& path) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(raw));
  bool ready = opened == SQLITE_OK;
  if (ready) {
    sqlite3_busy_timeout(raw, 2000);
    // Checked and read before anything is changed, so a rejected file is moved aside as it was found.
    // WAL with full sync: a write returns only once its commit record is on disk.
    ready = PassesQuickCheck(raw) && Execute(raw, kSchema) && store->Prepare() && store->Load() &&
            Execute(raw, "PRAGMA journal_mode=WAL") && Execute(raw, "PRAGMA synchronous=FULL");
  }
  if (ready) return {std::move(store), "", true};
  const int code = raw ? sqlite3_errcode(raw) : SQLITE_NOMEM;
  std::string error = raw ? sqlite3_errmsg(raw) : "out of memory";
  if (error == "not an error") error = "integrity check failed";
  const bool fileAtFault = code != SQLITE_BUSY && code != SQLITE_LOCKED && code != SQLITE_NOMEM;
  return {nullptr, error, fileAtFault};
}

bool SqlitePreferenceStore::Prepare() {
  // Keys and values are always bound, never spliced into the SQL.
  return sqlite3_prepare_v2(database,
                            "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                            -1, &upsertStatement, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(database, "DELETE FROM prefs WHERE key = ?1", -1, &deleteStatement, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v2(database, "DELETE FROM prefs", -1, &deleteAllStatement, nullptr) == SQLITE_OK;
}

bool SqlitePreferenceStore::Load() {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(database, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
    return false;
  int step;
  while ((step = sqlite3_step(select)) == SQLITE_ROW) {
    auto text = [&](int column) {
      const char* data = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
      return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(select, column)))
                  : std::string();
    };
    const std::string key = text(0), type = text(1);
    if (type == "int") {
      cache.insert_or_assign(key, static_cast<int32_t>(sqlite3_column_int64(select, 2)));
    } else if (type == "float") {
      // SQLite stores NaN as NULL.
      const bool isNull = sqlite3_column_type(select, 2) == SQLITE_NULL;
      const double real =
          isNull ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(select, 2);
      cache.insert_or_assign(key, static_cast<float>(real));
    } else if (type == "string") {
      cache.insert_or_assign(key, text(2));
    } else {
      Log::Warning("Preferences: skipped key \"" + key + "\" of unknown type \"" + type + "\"");
    }
  }
  sqlite3_finalize(select);
  return step == SQLITE_DONE;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  sqlite3_finalize(upsertStatement);
  sqlite3_finalize(deleteStatement);
  sqlite3_finalize(deleteAllStatement);
  sqlite3_close_v2(database);
}

const PreferenceValue* SqlitePreferenceStore::Find(const std::string& key) const {
  auto found = cache.find(key);
  return found == cache.end() ? nullptr : &found->second;
}

void SqlitePreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
  cache.insert_or_assign(key, value);
  sqlite3_bind_text64(upsertStatement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  sqlite3_bind_text(upsertStatement, 2, TypeName(value), -1, SQLITE_STATIC);
  if (const int32_t* number = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int64(upsertStatement, 3, *number);
  } else if (const float* real = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsertStatement, 3, *real);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text64(upsertStatement, 3, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  if (!Run(upsertStatement)) ReportFailure("save \"" + key + "\"");
}

void SqlitePreferenceStore::Delete(const std::string& key) {
  cache.erase(key);
  sqlite3_bind_text64(deleteStatement, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (!Run(deleteStatement)) ReportFailure("delete \"" + key + "\"");
}

void SqlitePreferenceStore::DeleteAll() {
  cache.clear();
  if (!Run(deleteAllStatement)) ReportFailure("delete all preferences");
}

bool SqlitePreferenceStore::Run(sqlite3_stmt* statement) {
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  if (!done) lastError = sqlite3_errmsg(database);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

// The cache keeps the change anyway: the run sees what it wrote, and the log says it was not kept.
void SqlitePreferenceStore::ReportFailure(const std::string& what) {
  Log::Error("Preferences: could not " + what + ": " + lastError);
}

}  // namespace engine
