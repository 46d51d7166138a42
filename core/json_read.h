// Reading JSON that comes from outside (levels, vehicles, keys): a file past
// a size cap or nested past a depth limit is refused before it is built, and
// numbers are read within a range, so no content can exhaust the stack or
// memory, or hand the game an infinity or a wrapped integer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ps::json_read {

// The shipped files are under 50 KB and 5 levels deep.
inline constexpr std::size_t kMaxBytes = 1 << 20;
inline constexpr int kMaxDepth = 16;

struct Parsed {
  nlohmann::json value;
  std::string error;  // empty when parsed
  bool ok() const { return error.empty(); }
};

// `text` parsed, or why not: "larger than 1048576 bytes", "nested deeper
// than 16", "not valid JSON".
Parsed Parse(std::string_view text);

// The file's bytes, at most kMaxBytes; an error "cannot be read" or
// "larger than 1048576 bytes" otherwise. A larger file is not read whole.
std::optional<std::string> ReadFile(const std::string& path, std::string* error);

// The closed range a number must lie in.
struct Range {
  double lo, hi;
};
struct IntRange {
  std::int64_t lo, hi;
};

// A finite number within `r`, else the reason: "expected a number" or
// "expected a number from lo to hi".
std::optional<double> Number(const nlohmann::json& v, Range r, std::string* why);
// The same as a float; `r` must lie within the float's range.
std::optional<float> Float(const nlohmann::json& v, Range r, std::string* why);
// An integer within `r` (5.0 and 4294967301 for an int are refused, not
// rounded or wrapped): "expected an integer from lo to hi".
std::optional<std::int64_t> Integer(const nlohmann::json& v, IntRange r, std::string* why);

// The reasons above, for readers that check a value themselves.
std::string RangeReason(Range r);
std::string RangeReason(IntRange r);

}  // namespace ps::json_read
