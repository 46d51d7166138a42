// Inside the level reader: one JSON object of a level file with the path
// that leads to it, so every fault names its field ("bay.volumes[1].size").
// The first fault is thrown as a FieldFault and ends the read; ParseLevel
// catches it, so nothing outside the reader sees the throw.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/json_read.h"
#include "core/math.h"
#include "levelfile/level.h"
#include "levelfile/level_file.h"
#include "levelfile/level_limits.h"

namespace ps::levels {

struct FieldFault {
  Problem problem;
};

[[noreturn]] void Fail(const std::string& field, const std::string& reason);

// "list[i]".
std::string ElementOf(const std::string& list, std::size_t i);

// The numbers of a fixed-length array, each within `r`; a number out of
// range names its element.
std::vector<float> NumbersOf(const nlohmann::json& v, const std::string& field, std::size_t n,
                             json_read::Range r);

class Fields {
 public:
  // `path` is empty for the file's root.
  Fields(const nlohmann::json& j, std::string path);

  bool Has(const std::string& key) const { return j_.contains(key); }
  const nlohmann::json& At(const std::string& key) const;
  std::string Field(const std::string& key) const;
  Fields Object(const std::string& key) const { return Fields(At(key), Field(key)); }

  float Number(const std::string& key, json_read::Range r) const;
  float Number(const std::string& key, json_read::Range r, float fallback) const;
  int Int(const std::string& key, json_read::IntRange r) const;
  bool Bool(const std::string& key, bool fallback) const;
  std::string String(const std::string& key) const;
  std::string String(const std::string& key, const std::string& fallback) const;
  // One of `choices`, else "expected \"A\", \"B\" or \"C\"".
  std::string OneOf(const std::string& key, const std::vector<std::string>& choices) const;
  Vec2 V2(const std::string& key, json_read::Range r = level_limits::kCoordinate) const;
  Vec3 V3(const std::string& key, json_read::Range r = level_limits::kCoordinate) const;
  Vec2 Size2(const std::string& key) const { return V2(key, level_limits::kSize); }
  Vec3 Size3(const std::string& key) const { return V3(key, level_limits::kSize); }
  Color Colour(const std::string& key) const;
  Shape ShapeOf(const std::string& key) const;

  // An optional array of at most `most` elements, or null when absent.
  const nlohmann::json* List(const std::string& key, std::size_t most) const;
  // Every element of an optional array read as an object by `read`.
  template <class Read>
  auto ListOf(const std::string& key, std::size_t most, Read read) const {
    std::vector<decltype(read(std::declval<const Fields&>()))> out;
    if (const nlohmann::json* v = List(key, most))
      for (std::size_t i = 0; i < v->size(); ++i)
        out.push_back(read(Fields((*v)[i], ElementOf(Field(key), i))));
    return out;
  }
  // An optional object read by `read`.
  template <class Read>
  auto OptionalOf(const std::string& key, Read read) const {
    std::optional<decltype(read(std::declval<const Fields&>()))> out;
    if (Has(key)) out = read(Object(key));
    return out;
  }
  // An optional array of [x, y, z] points.
  std::vector<Vec3> Points3(const std::string& key, std::size_t most) const;
  // An optional array of [x, z] points.
  std::vector<Vec2> Points2(const std::string& key, std::size_t most) const;

 private:
  const nlohmann::json& j_;
  std::string path_;
};

}  // namespace ps::levels
