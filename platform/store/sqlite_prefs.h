// The player's saved progress on disk: one SQLite file in WAL mode, mirrored in
// memory so reads never wait on the disk. Every Set is committed on its own at
// once, so a process killed at any moment keeps every write that returned.
//
// One running game holds the store: a lock on "<file>.lock" beside it, which
// dies with the process. A second store opened on the same file, in this
// process or another, plays on a copy of what is saved and writes nothing.
//
// Nothing here throws or stops the game. A damaged file is moved aside (kept
// for inspection) and a fresh one started; when the disk refuses writes the
// values live on in memory and the failure is logged once. What the player
// must know of this is handed out by TakeNotice(). Not thread-safe.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/memory_prefs.h"
#include "core/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ps {

// Ways to make the disk refuse writes on purpose. Tests run as root, where file
// modes stop nothing, so these reach SQLite's real failure paths instead.
struct SqlitePrefsOptions {
  // Open the file read-only: every write fails as on a read-only file.
  bool read_only = false;
  // Cap the file at this many pages (0: no cap): writes that need more fail as
  // on a full disk.
  int max_page_count = 0;
};

class SqlitePrefs : public Prefs {
 public:
  // Never null, never throws; on failure the store runs from memory only.
  static std::unique_ptr<SqlitePrefs> Open(const std::string& path);
  static std::unique_ptr<SqlitePrefs> Open(const std::string& path,
                                           const SqlitePrefsOptions& options);

  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void BeginBatch() override;
  void CommitBatch() override;
  PrefsNotice TakeNotice() override;

  // True while writes reach the file: false when running from memory only, or
  // while the disk is refusing writes.
  bool persistent() const;
  std::string path() const { return path_; }

  // True when another store held the file at Open: this one is a copy.
  bool held_elsewhere() const { return held_elsewhere_; }

  // The open file for tables of other stores beside the prefs (the
  // notification schedule, analytics events), sharing its batches; null
  // while writes cannot reach the file. Asked for at each use: Close ends it.
  sqlite3* connection() const { return db_ != nullptr && writable_ ? db_ : nullptr; }

  // Closes the file (merging the WAL into it) and lets go of it; the store
  // then keeps working from memory only.
  void Close();

 private:
  enum class Outcome { kOk, kDamaged, kBusy, kUnavailable };

  explicit SqlitePrefs(std::string path);
  void Start(const SqlitePrefsOptions& options);
  bool Lock();
  void LoadCopy(const SqlitePrefsOptions& options);
  void Disconnect();
  Outcome Connect(const std::string& name, int flags, const SqlitePrefsOptions& options,
                  std::string& error);
  Outcome Load(MemoryPrefs& into, std::string& error);
  int Upsert(std::string_view key, const MemoryPrefs::Value& value);
  int Rewrite();
  template <typename Write>
  void Save(Write write);
  void Failed(int rc);

  std::string path_;
  MemoryPrefs memory_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* delete_all_ = nullptr;
  bool writable_ = false;
  // Set when a write failed: the file lags memory, so the next write rewrites
  // it whole.
  bool behind_ = false;
  int lock_fd_ = -1;
  bool held_elsewhere_ = false;
  int batch_depth_ = 0;
  PrefsNotice notice_;
};

}  // namespace ps
