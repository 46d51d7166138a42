/*
 * Keeps settings in one map from key to a variant of int, float or string. Setters replace
 * whatever the key held, its type included, and getters answer with the stored value only when its
 * type is the one asked for.
 */
#include "core/memory_prefs.h"

namespace ps {

// A value stored under another type reads as the fallback, as a typed store does.
int MemoryPrefs::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Nothing is converted: after SetInt("x", 3), GetFloat("x", 1) gives 1 although HasKey("x") is
  // true.
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float MemoryPrefs::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string MemoryPrefs::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}

void MemoryPrefs::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void MemoryPrefs::SetFloat(std::string_view key, float value) { values_[std::string(key)] = value; }
void MemoryPrefs::SetString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
}

bool MemoryPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPrefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // A missing key is no error; erase must not be given end(), hence the test.
  if (it != values_.end()) values_.erase(it);
}

void MemoryPrefs::DeleteAll() { values_.clear(); }

}  // namespace ps
