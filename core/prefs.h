// The player's key-value store: typed values under string keys, as the game
// reads and writes them. Missing values read as the caller's default.
#pragma once

#include <limits>
#include <string>
#include <string_view>

namespace ps {

// Something about the store the player must be told in the game.
struct PrefsNotice {
  enum class Kind {
    kNone,
    kReplaced,  // saved progress could not be read; `path` is where the old file went
    kInUse,     // another running game holds the store; this one plays on a copy
    kNotSaved,  // the store cannot be used at all; progress lives in memory only
  };
  Kind kind = Kind::kNone;
  std::string path;
};

class Prefs {
 public:
  virtual ~Prefs() = default;

  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // The writes between these two reach a store on disk together or not at
  // all: a process killed in between leaves none of them. Nested pairs join
  // the outer one. Use PrefsBatch rather than calling them by hand.
  virtual void BeginBatch() {}
  virtual void CommitBatch() {}

  // What the player must be told about the store; handed out once.
  virtual PrefsNotice TakeNotice() { return {}; }
};

// Holds a batch open for its own lifetime.
class PrefsBatch {
 public:
  explicit PrefsBatch(Prefs& prefs) : prefs_(prefs) { prefs_.BeginBatch(); }
  ~PrefsBatch() { prefs_.CommitBatch(); }
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  Prefs& prefs_;
};

// a + b, held at the int's limits instead of overflowing.
inline int SaturatingAdd(int a, int b) {
  int sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// a * b, held at the int's limits instead of overflowing.
inline int SaturatingMul(int a, int b) {
  int product;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

// Adds `delta` to the int under `key`, held at the int's limits; returns what
// is stored now.
inline int AddToInt(Prefs& prefs, std::string_view key, int delta, int fallback = 0) {
  const int sum = SaturatingAdd(prefs.GetInt(key, fallback), delta);
  prefs.SetInt(key, sum);
  return sum;
}

}  // namespace ps
