/*
 * Passes reads, writes and batch calls to the wrapped store and turns each write into a trace
 * event. A write reaches the store first and then goes through Emit, which sends the event at once
 * or, inside a batch, holds it. Batches nest, so held events go out, in order, only after the
 * store has taken the outermost commit.
 */
#include "app/tracing_prefs.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/trace.h"

namespace ps::app {
namespace {

// The shortest decimal that reads back as the same float, so 0.1f shows as
// 0.1 and not 0.10000000149011612.
nlohmann::json FloatValue(float v) {
  if (!std::isfinite(v)) return v;  // the trace writes these as null
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return v;
  // Reading the short text back as a double is what makes the JSON number print short: 0.1f
  // becomes "0.1", then the double 0.1.
  return std::stod(std::string(buf, end));
}

}  // namespace

void TracingPrefs::Emit(nlohmann::json fields) {
  if (batch_depth_ > 0) {
    held_.push_back(std::move(fields));
  } else {
    trace::Emit("pref", std::move(fields));
  }
}

void TracingPrefs::BeginBatch() {
  ++batch_depth_;
  inner_.BeginBatch();
}

void TracingPrefs::CommitBatch() {
  inner_.CommitBatch();
  // A commit with no batch open stops here, so the depth can't drop below zero. With two open, the
  // first commit leaves 1 and keeps holding.
  if (batch_depth_ == 0 || --batch_depth_ > 0) return;
  std::vector<nlohmann::json> held = std::move(held_);
  held_.clear();
  for (nlohmann::json& fields : held) trace::Emit("pref", std::move(fields));
}

int TracingPrefs::GetInt(std::string_view key, int fallback) const {
  return inner_.GetInt(key, fallback);
}
float TracingPrefs::GetFloat(std::string_view key, float fallback) const {
  return inner_.GetFloat(key, fallback);
}
std::string TracingPrefs::GetString(std::string_view key, std::string_view fallback) const {
  return inner_.GetString(key, fallback);
}
bool TracingPrefs::HasKey(std::string_view key) const { return inner_.HasKey(key); }

void TracingPrefs::SetInt(std::string_view key, int value) {
  inner_.SetInt(key, value);
  Emit({{"key", key}, {"value", value}});
}

void TracingPrefs::SetFloat(std::string_view key, float value) {
  inner_.SetFloat(key, value);
  Emit({{"key", key}, {"value", FloatValue(value)}});
}

void TracingPrefs::SetString(std::string_view key, std::string_view value) {
  inner_.SetString(key, value);
  Emit({{"key", key}, {"value", value}});
}

void TracingPrefs::DeleteKey(std::string_view key) {
  inner_.DeleteKey(key);
  Emit({{"key", key}, {"deleted", true}});
}

void TracingPrefs::DeleteAll() {
  inner_.DeleteAll();
  Emit({{"deletedAll", true}});
}

}  // namespace ps::app
