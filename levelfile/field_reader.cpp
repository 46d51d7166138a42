/*
 * Reads typed, checked values out of a JSON object and throws at the first one that does not fit.
 * A Fields pairs an object with its path; its getters fetch through At, which insists the key is
 * there, then test type and range and call Fail with the full field path. Nested objects and list
 * elements get a Fields of their own with a longer path. A getter's fallback stands in only for an
 * absent key: a value that is present but wrong still fails.
 */
#include "levelfile/field_reader.h"

#include <cstdio>

namespace ps::levels {
namespace {

using json_read::IntRange;
using json_read::Range;
using nlohmann::json;

// At the root the key stands alone; below it, "bay" and "size" give "bay.size".
std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

// "expected \"A\", \"B\" or \"C\"".
std::string ExpectedOneOf(const std::vector<std::string>& choices) {
  std::string out = "expected ";
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) out += i + 1 == choices.size() ? " or " : ", ";
    out += "\"" + choices[i] + "\"";
  }
  return out;
}

}  // namespace

void Fail(const std::string& field, const std::string& reason) {
  throw FieldFault{{field, reason}};
}

std::string ElementOf(const std::string& list, std::size_t i) {
  return list + "[" + std::to_string(i) + "]";
}

// An array of the wrong length, or one holding a non-number, is blamed as a whole, since the
// expected form is what is wrong; a number that json_read refuses is blamed by its index.
std::vector<float> NumbersOf(const json& v, const std::string& field, std::size_t n, Range r) {
  const std::string want = "expected an array of " + std::to_string(n) + " numbers";
  if (!v.is_array() || v.size() != n) Fail(field, want);
  std::vector<float> out;
  for (std::size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) Fail(field, want);
    std::string why;
    std::optional<float> x = json_read::Float(v[i], r, &why);
    if (!x) Fail(ElementOf(field, i), why);
    out.push_back(*x);
  }
  return out;
}

// Only a reference to the JSON is kept, so the parsed document must outlive this object and those
// made from it.
Fields::Fields(const json& j, std::string path) : j_(j), path_(std::move(path)) {
  if (!j_.is_object()) Fail(path_.empty() ? "(root)" : path_, "expected an object");
}

const json& Fields::At(const std::string& key) const {
  // Tested first so that a missing key is reported with its path, not as the library's own
  // exception.
  if (!j_.contains(key)) Fail(Field(key), "missing");
  return j_.at(key);
}

std::string Fields::Field(const std::string& key) const { return Join(path_, key); }

float Fields::Number(const std::string& key, Range r) const {
  std::string why;
  std::optional<float> v = json_read::Float(At(key), r, &why);
  if (!v) Fail(Field(key), why);
  return *v;
}

// The fallback is returned as given, without being checked against the range.
float Fields::Number(const std::string& key, Range r, float fallback) const {
  return Has(key) ? Number(key, r) : fallback;
}

int Fields::Int(const std::string& key, IntRange r) const {
  std::string why;
  std::optional<std::int64_t> v = json_read::Integer(At(key), r, &why);
  if (!v) Fail(Field(key), why);
  // The narrowing keeps the value only if the caller's range lies within int.
  return static_cast<int>(*v);
}

bool Fields::Bool(const std::string& key, bool fallback) const {
  // A key written as null is present, so it goes on to the type test and fails instead of giving
  // the fallback.
  if (!Has(key)) return fallback;
  if (!At(key).is_boolean()) Fail(Field(key), "expected true or false");
  return At(key).get<bool>();
}

std::string Fields::String(const std::string& key) const {
  const json& v = At(key);
  if (!v.is_string()) Fail(Field(key), "expected a string");
  return v.get<std::string>();
}

std::string Fields::String(const std::string& key, const std::string& fallback) const {
  return Has(key) ? String(key) : fallback;
}

std::string Fields::OneOf(const std::string& key, const std::vector<std::string>& choices) const {
  std::string s = String(key);
  for (const std::string& c : choices)
    if (s == c) return s;
  // Fail does not return, so no value is needed after it.
  Fail(Field(key), ExpectedOneOf(choices));
}

Vec2 Fields::V2(const std::string& key, Range r) const {
  auto v = NumbersOf(At(key), Field(key), 2, r);
  return {v[0], v[1]};
}

Vec3 Fields::V3(const std::string& key, Range r) const {
  auto v = NumbersOf(At(key), Field(key), 3, r);
  return {v[0], v[1], v[2]};
}

Color Fields::Colour(const std::string& key) const {
  std::string s = String(key);
  unsigned rgb = 0;
  int used = 0;
  // The length and "#" are tested first, then %n tells how many characters the hex number took.
  // "#12g456" stops at the g with 2 used, so it is refused instead of being read as 0x12.
  if (s.size() != 7 || s[0] != '#' || std::sscanf(s.c_str() + 1, "%6x%n", &rgb, &used) != 1 ||
      used != 6)
    Fail(Field(key), "expected a colour \"#rrggbb\"");
  return Color::Hex(rgb);
}

Shape Fields::ShapeOf(const std::string& key) const {
  if (!Has(key)) return Shape::kBox;
  // OneOf has already refused other names, so whatever is not "cylinder" here is "box".
  return OneOf(key, {"box", "cylinder"}) == "cylinder" ? Shape::kCylinder : Shape::kBox;
}

// Null means the key is absent; an empty array comes back as a valid pointer. Callers that loop
// over the result treat both as no entries.
const json* Fields::List(const std::string& key, std::size_t most) const {
  if (!Has(key)) return nullptr;
  const json& v = At(key);
  if (!v.is_array()) Fail(Field(key), "expected an array");
  // The count is tested before an element is read, so an overlong list fails as a whole.
  if (v.size() > most) Fail(Field(key), "expected at most " + std::to_string(most) + " entries");
  return &v;
}

std::vector<Vec3> Fields::Points3(const std::string& key, std::size_t most) const {
  std::vector<Vec3> out;
  if (const json* v = List(key, most))
    for (std::size_t i = 0; i < v->size(); ++i) {
      // The index goes into the path, so a bad third point of "coins" is reported under
      // "coins[2]".
      auto p = NumbersOf((*v)[i], ElementOf(Field(key), i), 3, level_limits::kCoordinate);
      out.push_back({p[0], p[1], p[2]});
    }
  return out;
}

std::vector<Vec2> Fields::Points2(const std::string& key, std::size_t most) const {
  std::vector<Vec2> out;
  if (const json* v = List(key, most))
    for (std::size_t i = 0; i < v->size(); ++i) {
      auto p = NumbersOf((*v)[i], ElementOf(Field(key), i), 2, level_limits::kCoordinate);
      out.push_back({p[0], p[1]});
    }
  return out;
}

}  // namespace ps::levels
