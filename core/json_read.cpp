/*
 * Checks size first, then bracket depth, then syntax, so the parser runs only on text within both
 * limits. The typed readers then take single values and check them against a closed range. On
 * failure they return an empty optional, and write the reason only when given a pointer for it.
 */
#include "core/json_read.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace ps::json_read {
namespace {

using nlohmann::json;

// The deepest nesting of brackets outside strings, counted before parsing:
// copying or comparing a parsed value recurses once per level.
bool TooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote doesn't end the string and
      // brackets after it still count as text.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // kMaxDepth itself is allowed: 16 open brackets pass and the 17th is refused.
      if (++depth > kMaxDepth) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

std::string Figure(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%g", v);
  return s;
}

std::string TooLarge() { return "larger than " + std::to_string(kMaxBytes) + " bytes"; }

}  // namespace

Parsed Parse(std::string_view text) {
  Parsed p;
  if (text.size() > kMaxBytes) {
    p.error = TooLarge();
  } else if (TooDeep(text)) {
    p.error = "nested deeper than " + std::to_string(kMaxDepth);
  } else {
    p.value = json::parse(text, nullptr, false);
    if (p.value.is_discarded()) {
      p.value = nullptr;
      p.error = "not valid JSON";
    }
  }
  return p;
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<std::string> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot be read");
  // One byte over the cap is enough to tell a file that is too large from one exactly at it.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file below the cap ends the read early, which sets eof and fail but not bad, so only bad
  // counts as an error.
  if (in.bad()) return fail("cannot be read");
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxBytes) return fail(TooLarge());
  return text;
}

std::string RangeReason(Range r) {
  return "expected a number from " + Figure(r.lo) + " to " + Figure(r.hi);
}

std::string RangeReason(IntRange r) {
  return "expected an integer from " + std::to_string(r.lo) + " to " + std::to_string(r.hi);
}

std::optional<double> Number(const json& v, Range r, std::string* why) {
  if (!v.is_number()) {
    if (why) *why = "expected a number";
    return std::nullopt;
  }
  const double d = v.get<double>();
  // NaN compares false with both limits, so it needs the isfinite check.
  if (!std::isfinite(d) || d < r.lo || d > r.hi) {
    if (why) *why = RangeReason(r);
    return std::nullopt;
  }
  return d;
}

std::optional<float> Float(const json& v, Range r, std::string* why) {
  std::optional<double> d = Number(v, r, why);
  if (!d) return std::nullopt;
  return static_cast<float>(*d);
}

std::optional<std::int64_t> Integer(const json& v, IntRange r, std::string* why) {
  bool in = false;
  std::int64_t n = 0;
  // Non-negative integers parse as unsigned. The limits' signs are tested before the casts: a hi
  // of -1 would otherwise become the largest uint64 and admit everything.
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    in = r.hi >= 0 && u <= static_cast<std::uint64_t>(r.hi) &&
         (r.lo <= 0 || u >= static_cast<std::uint64_t>(r.lo));
    n = static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    n = v.get<std::int64_t>();
    in = n >= r.lo && n <= r.hi;
  }
  if (!in) {
    if (why) *why = RangeReason(r);
    return std::nullopt;
  }
  return n;
}

}  // namespace ps::json_read
