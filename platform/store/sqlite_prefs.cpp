#include "platform/store/sqlite_prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "core/log.h"
#include "platform/store/prefs_path.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// How a value is typed is kept beside it: SQLite turns a NaN into NULL, so the
// storage class alone cannot tell a float from a missing value.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// `value` has no declared type, so SQLite keeps each value as it was bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";

// A second instance of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 250;

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusy(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// A data pointer SQLite reads as text: an empty view may carry a null one,
// which would bind as NULL.
const char* TextData(std::string_view s) { return s.empty() ? "" : s.data(); }

// Steps a statement that returns no rows and readies it for reuse.
int Run(sqlite3_stmt* stmt) {
  if (stmt == nullptr) return SQLITE_READONLY;
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The first column of the first row of `sql`, as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      out.clear();
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Reads through locks and without the WAL's side files, for a file whose
// directory cannot hold them.
std::string ImmutableUri(const std::string& path) {
  std::error_code ec;
  fs::path abs = fs::absolute(path, ec);
  const std::string p = ec ? path : abs.string();
  std::string uri = "file://";
  for (unsigned char c : p) {
    if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri + "?immutable=1";
}

// Fails with EEXIST rather than replace `to`.
int RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // The file system cannot refuse on its own; nothing else renames here.
  if (Exists(to)) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str());
}

// Moves `path` with its -wal and -shm to "<path>.broken-YYYYMMDD-HHMMSS[-N]";
// returns the new path, or "" with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  char stamp[32] = "unknown";
  if (localtime_r(&now, &tm) != nullptr) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const std::string base = path + ".broken-" + stamp;
  for (int n = 1; n <= 1000; ++n) {
    const std::string to = n == 1 ? base : base + "-" + std::to_string(n);
    if (Exists(to) || Exists(to + "-wal") || Exists(to + "-shm")) continue;
    if (RenameNoReplace(path, to) != 0) {
      if (errno == EEXIST) continue;
      error = std::strerror(errno);
      return "";
    }
    // A stale WAL left at `path` would be replayed into the fresh file.
    for (const char* side : {"-wal", "-shm"}) {
      if (Exists(path + side) && RenameNoReplace(path + side, to + side) != 0) {
        error = "moved to " + to + " but not its " + side + ": " + std::strerror(errno);
        return "";
      }
    }
    return to;
  }
  error = "no free name beside it";
  return "";
}

template <typename T>
bool Holds(const MemoryPrefs& memory, std::string_view key, const T& value) {
  auto it = memory.values().find(key);
  if (it == memory.values().end()) return false;
  const T* held = std::get_if<T>(&it->second);
  return held != nullptr && *held == value;
}

bool HoldsFloat(const MemoryPrefs& memory, std::string_view key, float value) {
  auto it = memory.values().find(key);
  if (it == memory.values().end()) return false;
  const float* held = std::get_if<float>(&it->second);
  // Bitwise, so -0.0 replaces 0.0 and an unchanged NaN is not rewritten.
  return held != nullptr && std::bit_cast<uint32_t>(*held) == std::bit_cast<uint32_t>(value);
}

bool HoldsString(const MemoryPrefs& memory, std::string_view key, std::string_view value) {
  auto it = memory.values().find(key);
  if (it == memory.values().end()) return false;
  const std::string* held = std::get_if<std::string>(&it->second);
  return held != nullptr && *held == value;
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path) {
  return Open(path, SqlitePrefsOptions{});
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::string& path,
                                               const SqlitePrefsOptions& options) {
  std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(path));
  try {
    prefs->Start(options);
  } catch (const std::exception& e) {
    prefs->Close();
    prefs->notice_ = {PrefsNotice::Kind::kNotSaved, path};
    log::Error("prefs: cannot open " + path + " (" + e.what() +
               "); progress is kept in memory only");
  }
  return prefs;
}

SqlitePrefs::SqlitePrefs(std::string path) : path_(std::move(path)) {}

SqlitePrefs::~SqlitePrefs() { Close(); }

void SqlitePrefs::Start(const SqlitePrefsOptions& options) {
  auto memory_only = [this](const std::string& why) {
    log::Error("prefs: " + why + "; progress is kept in memory only");
    notice_ = {PrefsNotice::Kind::kNotSaved, path_};
  };
  if (path_.empty()) {
    memory_only("no file given");
    return;
  }
  // A device or a folder is no store: SQLite would still put its side files
  // beside it.
  if (const std::string problem = PrefsPathProblem(path_); !problem.empty()) {
    memory_only("cannot keep progress in " + path_ + " (" + problem + ")");
    return;
  }
  const fs::path parent = fs::path(path_).parent_path();
  std::error_code ec;
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec) {
      memory_only("cannot create " + parent.string() + " (" + ec.message() + ")");
      return;
    }
  }
  if (!Lock()) {
    held_elsewhere_ = true;
    log::Error("prefs: " + path_ +
               " is in use by another running game; this one plays on a copy and saves nothing");
    LoadCopy(options);
    notice_ = {PrefsNotice::Kind::kInUse, path_};
    return;
  }

  const int flags =
      options.read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  std::string error;
  const Outcome first = Connect(path_, flags, options, error);
  Outcome second = Outcome::kUnavailable;
  if ((first == Outcome::kUnavailable || first == Outcome::kBusy) && IsRegularFile(path_)) {
    // Locked, or in a directory that cannot hold the WAL's side files: still
    // read what is saved.
    std::string ignored;
    second = Connect(ImmutableUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, options, ignored);
  }
  if (first == Outcome::kOk || second == Outcome::kOk) {
    if (!writable_) {
      log::Warn("prefs: " + path_ + " is read-only" + (error.empty() ? "" : " (" + error + ")") +
                "; changes will not be saved");
      notice_ = {PrefsNotice::Kind::kNotSaved, path_};
    }
    return;
  }
  if (first == Outcome::kBusy || !IsRegularFile(path_)) {
    // In use by another program, missing and not creatable, or not a file:
    // nothing here to move aside.
    memory_only("cannot open " + path_ + " (" + error + ")");
    return;
  }

  // Damaged or unreadable: keep it for whoever looks into it, start afresh.
  std::string move_error;
  const std::string moved = MoveAside(path_, move_error);
  if (moved.empty()) {
    memory_only(path_ + " cannot be used (" + error + ") nor moved aside (" + move_error + ")");
    return;
  }
  log::Error("prefs: " + path_ + " cannot be used (" + error + "); moved it to " + moved +
             " and started afresh");
  notice_ = {PrefsNotice::Kind::kReplaced, moved};
  if (Connect(path_, flags, options, error) != Outcome::kOk) {
    log::Error("prefs: cannot start afresh at " + path_ + " (" + error +
               "); progress is kept in memory only");
  }
}

// False when another store holds the file. Where no lock file can be made
// (a read-only folder) the store cannot be written by anyone either.
bool SqlitePrefs::Lock() {
  std::error_code ec;
  // Through a symlink or by its own name, one file has one lock.
  const fs::path real = fs::weakly_canonical(path_, ec);
  const std::string lock = (ec ? path_ : real.string()) + ".lock";
  int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    log::Warn("prefs: cannot make " + lock + " (" + std::strerror(errno) +
              "); another game on this store would not be noticed");
    return true;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return false;
    log::Warn("prefs: cannot lock " + lock + " (" + std::strerror(error) +
              "); another game on this store would not be noticed");
    return true;
  }
  lock_fd_ = fd;
  return true;
}

// Reads what the holder has saved, then lets go of the file: a copy never
// writes.
void SqlitePrefs::LoadCopy(const SqlitePrefsOptions& options) {
  std::string error;
  if (IsRegularFile(path_) &&
      Connect(path_, SQLITE_OPEN_READONLY, options, error) != Outcome::kOk) {
    log::Warn("prefs: cannot read a copy of " + path_ + " (" + error + "); starting empty");
  }
  Disconnect();
}

SqlitePrefs::Outcome SqlitePrefs::Connect(const std::string& name, int flags,
                                          const SqlitePrefsOptions& options, std::string& error) {
  Disconnect();
  auto fail = [&](int rc) {
    error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Disconnect();
    if (IsDamage(rc)) return Outcome::kDamaged;
    return IsBusy(rc) ? Outcome::kBusy : Outcome::kUnavailable;
  };

  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Until the file passes the check, closing must leave it exactly as found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  std::string check;
  rc = QueryText(db_, "PRAGMA quick_check", check);
  if (rc != SQLITE_OK) return fail(rc);
  if (check != "ok") {
    Disconnect();
    std::replace(check.begin(), check.end(), '\n', ';');
    error = "quick_check: " + check;
    return Outcome::kDamaged;
  }

  // Another program's database is not ours to change: look before writing.
  const unsigned persist = SQLITE_PREPARE_PERSISTENT;
  const char* kSelect = "SELECT key, kind, value FROM prefs";
  std::string ours;
  std::string others;
  rc = QueryText(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                 ours);
  if (rc == SQLITE_OK) {
    rc = QueryText(db_,
                   "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name <> 'prefs' "
                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                   others);
  }
  if (rc != SQLITE_OK) return fail(rc);
  if (ours != "0") {
    rc = sqlite3_prepare_v3(db_, kSelect, -1, persist, &select_, nullptr);
    if ((rc & 0xff) == SQLITE_ERROR) {
      error = std::string("not a prefs store: ") + sqlite3_errmsg(db_);
      Disconnect();
      return Outcome::kDamaged;
    }
    if (rc != SQLITE_OK) return fail(rc);
  } else if (others != "0") {
    Disconnect();
    error = "not a prefs store: it holds other tables";
    return Outcome::kDamaged;
  }

  writable_ = sqlite3_db_readonly(db_, "main") == 0;
  if (writable_) {
    std::string mode;
    rc = QueryText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") log::Warn("prefs: " + path_ + " cannot use WAL; journal mode is " + mode);
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && options.max_page_count > 0) {
      const std::string cap = "PRAGMA max_page_count=" + std::to_string(options.max_page_count);
      rc = sqlite3_exec(db_, cap.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && select_ == nullptr) {
      rc = sqlite3_prepare_v3(db_, kSelect, -1, persist, &select_, nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc);
  }

  // A read-only file that never got its table has nothing saved, and writes
  // fail there anyway: it runs without statements.
  MemoryPrefs loaded;
  if (select_ != nullptr) {
    rc = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)",
                            -1, persist, &upsert_, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?", -1, persist, &delete_,
                              nullptr);
    }
    if (rc == SQLITE_OK) {
      rc = sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, persist, &delete_all_, nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc);
    const Outcome got = Load(loaded, error);
    if (got != Outcome::kOk) {
      Disconnect();
      return got;
    }
  }

  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  memory_ = std::move(loaded);
  behind_ = false;
  return Outcome::kOk;
}

SqlitePrefs::Outcome SqlitePrefs::Load(MemoryPrefs& into, std::string& error) {
  int skipped = 0;
  int rc;
  while ((rc = sqlite3_step(select_)) == SQLITE_ROW) {
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
    const std::string_view k(key != nullptr ? key : "", sqlite3_column_bytes(select_, 0));
    const int type = sqlite3_column_type(select_, 2);
    switch (sqlite3_column_int(select_, 1)) {
      case kInt: {
        const sqlite3_int64 v = sqlite3_column_int64(select_, 2);
        if (type == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
            v <= std::numeric_limits<int>::max()) {
          into.SetInt(k, static_cast<int>(v));
          continue;
        }
        break;
      }
      case kFloat:
        if (type == SQLITE_NULL) {
          into.SetFloat(k, std::numeric_limits<float>::quiet_NaN());
          continue;
        }
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
          into.SetFloat(k, static_cast<float>(sqlite3_column_double(select_, 2)));
          continue;
        }
        break;
      case kString:
        if (type == SQLITE_TEXT) {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 2));
          into.SetString(k, std::string_view(text, sqlite3_column_bytes(select_, 2)));
          continue;
        }
        break;
    }
    ++skipped;
  }
  sqlite3_reset(select_);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return IsDamage(rc) ? Outcome::kDamaged : Outcome::kUnavailable;
  }
  if (skipped > 0) {
    log::Warn("prefs: " + path_ + ": ignored " + std::to_string(skipped) +
              " value(s) of unknown type");
  }
  return Outcome::kOk;
}

int SqlitePrefs::Upsert(std::string_view key, const MemoryPrefs::Value& value) {
  if (upsert_ == nullptr) return SQLITE_READONLY;
  sqlite3_bind_text(upsert_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(upsert_, 2, kInt);
    sqlite3_bind_int64(upsert_, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(upsert_, 2, kFloat);
    // SQLite stores a NaN as NULL, which Load reads back as NaN.
    sqlite3_bind_double(upsert_, 3, *f);
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_int(upsert_, 2, kString);
    sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
  }
  return Run(upsert_);
}

int SqlitePrefs::Rewrite() {
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = Run(delete_all_);
  for (const auto& [key, value] : memory_.values()) {
    if (rc != SQLITE_OK) break;
    rc = Upsert(key, value);
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db_) == 0) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return rc;
}

void SqlitePrefs::Failed(int rc) {
  behind_ = true;
  // Part of a batch is worse than none of it: the next write rewrites all.
  if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  log::ErrorOnce("prefs.write:" + path_, "prefs: cannot save to " + path_ + " (" +
                                             sqlite3_errstr(rc) + "); progress is kept in memory");
}

template <typename Write>
void SqlitePrefs::Save(Write write) {
  if (db_ == nullptr) return;
  // A batch that fell behind is written whole when it ends.
  if (behind_ && batch_depth_ > 0) return;
  // After a failed write the file lags memory by more than this one change.
  const int rc = behind_ ? Rewrite() : write();
  if (rc == SQLITE_OK) {
    behind_ = false;
    return;
  }
  Failed(rc);
}

void SqlitePrefs::BeginBatch() {
  if (batch_depth_++ > 0 || db_ == nullptr || !writable_ || behind_) return;
  const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Failed(rc);
}

void SqlitePrefs::CommitBatch() {
  if (batch_depth_ == 0 || --batch_depth_ > 0 || db_ == nullptr) return;
  int rc = SQLITE_OK;
  if (sqlite3_get_autocommit(db_) == 0) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK && behind_) rc = Rewrite();
  if (rc == SQLITE_OK) {
    behind_ = false;
    return;
  }
  Failed(rc);
}

PrefsNotice SqlitePrefs::TakeNotice() {
  PrefsNotice notice = std::move(notice_);
  notice_ = {};
  return notice;
}

int SqlitePrefs::GetInt(std::string_view key, int fallback) const {
  return memory_.GetInt(key, fallback);
}

float SqlitePrefs::GetFloat(std::string_view key, float fallback) const {
  return memory_.GetFloat(key, fallback);
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view fallback) const {
  return memory_.GetString(key, fallback);
}

bool SqlitePrefs::HasKey(std::string_view key) const { return memory_.HasKey(key); }

// Writing an unchanged value again is skipped: the game sets some values every
// frame.
void SqlitePrefs::SetInt(std::string_view key, int value) {
  if (!behind_ && Holds(memory_, key, value)) return;
  memory_.SetInt(key, value);
  Save([&] { return Upsert(key, MemoryPrefs::Value(value)); });
}

void SqlitePrefs::SetFloat(std::string_view key, float value) {
  if (!behind_ && HoldsFloat(memory_, key, value)) return;
  memory_.SetFloat(key, value);
  Save([&] { return Upsert(key, MemoryPrefs::Value(value)); });
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
  if (!behind_ && HoldsString(memory_, key, value)) return;
  memory_.SetString(key, value);
  Save([&] { return Upsert(key, MemoryPrefs::Value(std::string(value))); });
}

void SqlitePrefs::DeleteKey(std::string_view key) {
  if (!behind_ && !memory_.HasKey(key)) return;
  memory_.DeleteKey(key);
  Save([&] {
    if (delete_ == nullptr) return SQLITE_READONLY;
    sqlite3_bind_text(delete_, 1, TextData(key), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(delete_);
  });
}

void SqlitePrefs::DeleteAll() {
  if (!behind_ && memory_.values().empty()) return;
  memory_.DeleteAll();
  Save([&] { return Run(delete_all_); });
}

bool SqlitePrefs::persistent() const { return db_ != nullptr && writable_ && !behind_; }

void SqlitePrefs::Close() {
  Disconnect();
  // Only once nothing more is written may another game take the store.
  if (lock_fd_ >= 0) {
    close(lock_fd_);
    lock_fd_ = -1;
  }
}

void SqlitePrefs::Disconnect() {
  for (sqlite3_stmt** stmt : {&select_, &upsert_, &delete_, &delete_all_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_ != nullptr) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  writable_ = false;
  behind_ = false;
}

}  // namespace ps
