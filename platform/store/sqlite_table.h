// Small helpers for the tables kept beside the prefs in the same file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace ps::sqlite_table {

// One prepared statement, finalized with the object so the prefs can close.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (db) rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr && rc_ == SQLITE_OK; }
  int rc() const { return rc_; }
  void Bind(int i, std::string_view text) {
    if (ok())
      sqlite3_bind_text(stmt_, i, text.data() ? text.data() : "", static_cast<int>(text.size()),
                        SQLITE_TRANSIENT);
  }
  void Bind(int i, std::int64_t v) {
    if (ok()) sqlite3_bind_int64(stmt_, i, v);
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() {
    if (!ok()) return rc_ == SQLITE_OK ? SQLITE_MISUSE : rc_;
    return sqlite3_step(stmt_);
  }
  std::string Text(int col) const {
    const auto* p = sqlite3_column_text(stmt_, col);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
  }
  std::int64_t Int(int col) const { return sqlite3_column_int64(stmt_, col); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_MISUSE;
};

// Runs `sql` to its end; true on success.
inline bool Run(sqlite3* db, const char* sql) {
  Statement s(db, sql);
  return s.Step() == SQLITE_DONE;
}

}  // namespace ps::sqlite_table
