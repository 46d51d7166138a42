// A store held only in memory: for tests, and the fallback when the disk fails.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "core/prefs.h"

namespace ps {

class MemoryPrefs : public Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  int GetInt(std::string_view key, int fallback = 0) const override;
  float GetFloat(std::string_view key, float fallback = 0.0f) const override;
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // A live view, not a copy: later sets and deletes show through it, and it must not outlive the
  // store.
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

 private:
  // std::less<> lets find() compare a string_view directly with the stored keys, so lookups build
  // no temporary string. The setters still build one, as the map owns its keys.
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace ps
