#include "engine/storage/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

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

// What the file itself is to blame for. SQLITE_ERROR comes from reading a table that is not ours.
bool FileIsDamaged(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT ||
         primary == SQLITE_ERROR;
}

// Said to the player, so in words rather than codes.
std::string Reason(int code, const std::string& detail) {
  switch (code & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the data folder cannot be written (" + detail + ")";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the preferences file is in use by another program";
    case SQLITE_IOERR: return "a disk error (" + detail + ")";
    case SQLITE_NOMEM: return "out of memory";
    default: return detail;
  }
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

// An SQLite URI for the file, with the characters that URIs give a meaning escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    } else {
      uri += static_cast<char>(c);
    }
  }
  return uri + "?" + query;
}

}  // namespace

struct SqlitePreferenceStore::Connection {
  sqlite3* database = nullptr;
  Verdict verdict = Verdict::Ok;
  int code = SQLITE_OK;
  std::string error;
  bool fromMainFileOnly = false;  // read without its journal

  void Fail(int failedCode, std::string message, Verdict why) {
    code = failedCode;
    error = std::move(message);
    verdict = why;
    sqlite3_close_v2(database);
    database = nullptr;
  }
};

namespace {

// quick_check reads every page, so damage anywhere in the file shows now, not at a later write.
// Returns SQLITE_OK, the error code, or SQLITE_CORRUPT with the verdict in `error`.
int QuickCheck(sqlite3* database, std::string& error) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &statement, nullptr);
  if (code != SQLITE_OK) {
    error = sqlite3_errmsg(database);
    return sqlite3_extended_errcode(database);
  }
  code = sqlite3_step(statement);
  if (code == SQLITE_ROW) {
    const unsigned char* verdict = sqlite3_column_text(statement, 0);
    const std::string text = verdict ? reinterpret_cast<const char*>(verdict) : "";
    code = text == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    if (code != SQLITE_OK) error = "integrity check failed: " + text;
  } else {
    error = sqlite3_errmsg(database);
    code = sqlite3_extended_errcode(database);
  }
  sqlite3_finalize(statement);
  return code;
}

}  // namespace

SqlitePreferenceStore::Connection SqlitePreferenceStore::Connect(const std::string& path, bool writable) {
  Connection c;
  auto attempt = [&](const std::string& name, int flags) {
    c = Connection{};
    const int opened = sqlite3_open_v2(name.c_str(), &c.database, flags, nullptr);
    if (!c.database) return c.Fail(SQLITE_NOMEM, "out of memory", Verdict::Unavailable);
    if (opened != SQLITE_OK) {
      const int code = sqlite3_extended_errcode(c.database);
      return c.Fail(code, sqlite3_errmsg(c.database), FileIsDamaged(code) ? Verdict::Damaged : Verdict::Unavailable);
    }
    sqlite3_busy_timeout(c.database, 2000);
    std::string error;
    const int checked = QuickCheck(c.database, error);
    if (checked != SQLITE_OK)
      return c.Fail(checked, error, FileIsDamaged(checked) ? Verdict::Damaged : Verdict::Unavailable);
    if (writable && !Execute(c.database, kSchema)) {
      const int code = sqlite3_extended_errcode(c.database);
      return c.Fail(code, sqlite3_errmsg(c.database), FileIsDamaged(code) ? Verdict::Damaged : Verdict::Unavailable);
    }
  };
  if (writable) {
    attempt(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    return c;
  }
  attempt(path, SQLITE_OPEN_READONLY);
  if (c.verdict != Verdict::Unavailable) return c;
  // A write-ahead-log file cannot be opened read-only when its index cannot be made (a read-only
  // folder); the main file alone still holds everything up to the last checkpoint.
  Connection first = c;
  attempt(FileUri(path, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  if (c.verdict == Verdict::Ok) {
    c.fromMainFileOnly = true;
    return c;
  }
  if (c.database) sqlite3_close_v2(c.database);
  return first;
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Open(const std::string& folder) {
  std::error_code ignored;
  fs::create_directories(folder, ignored);  // a failure shows as a failed open just below
  const std::string path = (fs::path(folder) / FileName).string();
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path, folder));

  if (store->TakeFolderLock()) {
    // Something that is not a file where the file belongs holds nothing to lose.
    const fs::file_status status = fs::status(path, ignored);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
      std::string problem;
      const std::string aside = BrokenName(path);
      if (MoveAside(path, aside, problem))
        Log::Warning("Preferences file " + path + " could not be read (it is not a file); moved it to " + aside +
                     " and started with fresh preferences");
    }
    Connection writable = Connect(path, true);
    if (writable.verdict == Verdict::Ok && store->Adopt(writable.database)) return store;
    if (writable.verdict == Verdict::Ok) {
      // Adopt gave the connection back closed; what failed is in lastError and the code.
      writable.code = store->lastCode;
      writable.verdict = FileIsDamaged(writable.code) ? Verdict::Damaged : Verdict::Unavailable;
      writable.error = store->lastError;
    }
    if (writable.verdict == Verdict::Damaged) {
      std::string problem = writable.error;
      const std::string aside = BrokenName(path);
      if (MoveAside(path, aside, problem)) {
        Log::Warning("Preferences file " + path + " could not be read (" + writable.error + "); moved it to " +
                     aside + " and started with fresh preferences");
        Connection fresh = Connect(path, true);
        if (fresh.verdict == Verdict::Ok && store->Adopt(fresh.database)) return store;
        problem = fresh.database ? store->lastError : fresh.error;
        writable.code = fresh.code;
      }
      store->problem = Reason(writable.code, problem);
      Log::Error("Could not open preferences file " + path + " (" + problem +
                 "); preferences will not be saved this run");
      return store;
    }
    store->problem = Reason(writable.code, writable.error);
  }

  // The system cannot serve the file for writing now: read what it can, write later.
  Connection readable = Connect(path, false);
  std::string readNote;
  if (readable.verdict == Verdict::Ok) {
    std::string error;
    if (!store->Load(readable.database, error)) readNote = "; it could not be read either (" + error + ")";
    std::error_code none;
    if (readable.fromMainFileOnly && fs::exists(path + "-wal", none) && fs::file_size(path + "-wal", none) > 0)
      readNote += "; changes still in its journal could not be read";
    sqlite3_close_v2(readable.database);
  } else if (fs::exists(path, ignored)) {
    readNote = "; it could not be read either (" + readable.error + ")";
  }
  Log::Error("Could not open preferences file " + path + " for writing (" + store->problem + ")" + readNote +
             "; preferences will not be saved until it can be written");
  return store;
}

bool SqlitePreferenceStore::TakeFolderLock() {
  const std::string lockPath = (fs::path(folder) / LockFileName).string();
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return true;  // a folder that cannot take the lock file cannot take the store either: said below
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) return true;
    problem = "another Bellstrike is using the data folder " + folder;
    return false;
  }
  lockFd = fd;
  return true;
}

// Takes over an open, checked connection: reads the file, then switches it to durable writes.
// Checked and read before anything is changed, so a rejected file is moved aside as it was found.
// WAL with full sync: a write returns only once its commit record is on disk.
bool SqlitePreferenceStore::Adopt(sqlite3* connection) {
  database = connection;
  std::string error;
  const bool ready = Prepare() && Load(database, error) && Execute(database, "PRAGMA journal_mode=WAL") &&
                     Execute(database, "PRAGMA synchronous=FULL");
  if (ready) return true;
  lastError = error.empty() ? sqlite3_errmsg(database) : error;
  lastCode = sqlite3_extended_errcode(database);
  CloseConnection();
  cache.clear();
  return false;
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

// Reads every row into the cache, except keys changed in this run and not yet written.
bool SqlitePreferenceStore::Load(sqlite3* from, std::string& error) {
  sqlite3_stmt* select = nullptr;
  // A read-only file that was never written to has no table yet: nothing to read.
  if (sqlite3_prepare_v2(from, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &select,
                         nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(from);
    return false;
  }
  const bool hasTable = sqlite3_step(select) == SQLITE_ROW;
  sqlite3_finalize(select);
  if (!hasTable) return true;
  if (sqlite3_prepare_v2(from, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(from);
    return false;
  }
  int step;
  while ((step = sqlite3_step(select)) == SQLITE_ROW) {
    auto text = [&](int column) {
      const char* data = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
      return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(select, column)))
                  : std::string();
    };
    const std::string key = text(0), type = text(1);
    if (wipePending || pending.count(key)) continue;
    const int stored = sqlite3_column_type(select, 2);
    if (type == "int") {
      if (stored != SQLITE_INTEGER) {
        // Read as the default instead of as whatever number SQLite makes of the text.
        Log::Warning("Preferences: key \"" + key + "\" should hold a whole number but holds \"" + text(2) +
                     "\"; reading its default");
        continue;
      }
      const sqlite3_int64 wide = sqlite3_column_int64(select, 2);
      constexpr sqlite3_int64 low = std::numeric_limits<int32_t>::min();
      constexpr sqlite3_int64 high = std::numeric_limits<int32_t>::max();
      if (wide < low || wide > high)
        Log::Warning("Preferences: key \"" + key + "\" holds " + std::to_string(wide) +
                     ", beyond a 32-bit number; reading the nearest one");
      cache.insert_or_assign(key, static_cast<int32_t>(wide < low ? low : wide > high ? high : wide));
    } else if (type == "float") {
      // SQLite stores NaN as NULL.
      const double real =
          stored == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(select, 2);
      cache.insert_or_assign(key, static_cast<float>(real));
    } else if (type == "string") {
      cache.insert_or_assign(key, text(2));
    } else {
      Log::Warning("Preferences: skipped key \"" + key + "\" of unknown type \"" + type + "\"");
    }
  }
  if (step != SQLITE_DONE) error = sqlite3_errmsg(from);
  sqlite3_finalize(select);
  return step == SQLITE_DONE;
}

void SqlitePreferenceStore::CloseConnection() {
  sqlite3_finalize(upsertStatement);
  sqlite3_finalize(deleteStatement);
  sqlite3_finalize(deleteAllStatement);
  upsertStatement = deleteStatement = deleteAllStatement = nullptr;
  sqlite3_close_v2(database);
  database = nullptr;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  // A last try for writes a full disk refused earlier, in case space has been freed since.
  if (database && (!pending.empty() || wipePending)) WritePending();
  CloseConnection();
  if (lockFd >= 0) ::close(lockFd);
}

const PreferenceValue* SqlitePreferenceStore::Find(const std::string& key) const {
  auto found = cache.find(key);
  return found == cache.end() ? nullptr : &found->second;
}

void SqlitePreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
  cache.insert_or_assign(key, value);
  pending.insert(key);
  Flush();
}

void SqlitePreferenceStore::Delete(const std::string& key) {
  cache.erase(key);
  pending.insert(key);
  Flush();
}

void SqlitePreferenceStore::DeleteAll() {
  cache.clear();
  pending.clear();
  wipePending = true;
  Flush();
}

void SqlitePreferenceStore::BeginBatch() { ++batchDepth; }

void SqlitePreferenceStore::EndBatch() {
  if (batchDepth > 0) --batchDepth;
  Flush();
}

void SqlitePreferenceStore::RetryPendingWrites() { Flush(); }

void SqlitePreferenceStore::Flush() {
  if (batchDepth > 0 || (pending.empty() && !wipePending)) return;
  if (!database && !Reconnect()) return;
  if (!WritePending()) return;
  if (!problem.empty()) {
    Log::Info("Preferences: progress is being saved again");
    problem.clear();
  }
}

// Opens the file for writing again after a refusal. Values in the file that this run has not
// changed are read in, so a store that could not be read at start catches up.
bool SqlitePreferenceStore::Reconnect() {
  if (lockFd < 0 && !TakeFolderLock()) return false;  // `problem` names the other game
  Connection c = Connect(path, true);
  if (c.verdict != Verdict::Ok) {
    SavingFailed(Reason(c.code, c.error));
    return false;
  }
  database = c.database;
  std::string error;
  if (!Prepare() || !Load(database, error) || !Execute(database, "PRAGMA journal_mode=WAL") ||
      !Execute(database, "PRAGMA synchronous=FULL")) {
    const int code = sqlite3_extended_errcode(database);
    SavingFailed(Reason(code, error.empty() ? sqlite3_errmsg(database) : error));
    CloseConnection();
    return false;
  }
  return true;
}

// Everything changed since the last success, in one transaction: all of it lands or none.
bool SqlitePreferenceStore::WritePending() {
  bool ok = Execute(database, "BEGIN IMMEDIATE");
  if (ok && wipePending) ok = Step(deleteAllStatement);
  for (auto key = pending.begin(); ok && key != pending.end(); ++key) {
    auto found = cache.find(*key);
    if (found == cache.end()) {
      sqlite3_bind_text64(deleteStatement, 1, key->data(), key->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      ok = Step(deleteStatement);
      continue;
    }
    const PreferenceValue& value = found->second;
    sqlite3_bind_text64(upsertStatement, 1, key->data(), key->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    sqlite3_bind_text(upsertStatement, 2, TypeName(value), -1, SQLITE_STATIC);
    if (const int32_t* number = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int64(upsertStatement, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
      sqlite3_bind_double(upsertStatement, 3, *real);
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text64(upsertStatement, 3, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    ok = Step(upsertStatement);
  }
  if (ok && !Execute(database, "COMMIT")) {
    ok = false;
    lastError = sqlite3_errmsg(database);
  }
  if (ok) {
    pending.clear();
    wipePending = false;
    return true;
  }
  const int code = sqlite3_extended_errcode(database);
  if (!sqlite3_get_autocommit(database)) Execute(database, "ROLLBACK");
  // The cache keeps the changes: the run sees what it wrote, and they are written at the next chance.
  SavingFailed(Reason(code, lastError));
  if ((code & 0xff) != SQLITE_FULL) {
    // After an I/O error the connection is not trusted further; the next write opens the file again.
    CloseConnection();
  }
  return false;
}

bool SqlitePreferenceStore::Step(sqlite3_stmt* statement) {
  const bool done = sqlite3_step(statement) == SQLITE_DONE;
  if (!done) lastError = sqlite3_errmsg(database);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

// Said once when saving stops (and again if the reason changes), not at every refused write.
void SqlitePreferenceStore::SavingFailed(const std::string& why) {
  if (why == problem) return;
  problem = why;
  Log::Error("Preferences: progress is not being saved: " + why + "; trying again at the next change");
}

}  // namespace engine
