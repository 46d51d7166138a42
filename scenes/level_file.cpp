/*
 * Turns level JSON into a checked Level, or into a Problem that names the offending field and the
 * reason. A path leads to text, text to a parsed document, and the document to LevelOf, which
 * reads it through Obj, a wrapper pairing a JSON object with the path to it. The first fault is
 * thrown and drops the half-built level; ParseLevel catches it, so callers get a result to test.
 * Keys the reader does not ask for are ignored.
 */
#include "scenes/level_file.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/json_read.h"
#include "level/level_limits.h"

namespace ps::levels {
namespace {

namespace lim = level_limits;
using json_read::IntRange;
using json_read::Range;
using nlohmann::json;

// Thrown by Fail and caught in ParseLevel. It does not derive from std::exception, so a reader
// called from outside ParseLevel would let it slip past the usual handlers.
struct Fault {
  Problem problem;
};

// The noreturn mark lets a function such as ShapeOf end on a Fail without a return statement.
[[noreturn]] void Fail(const std::string& field, const std::string& reason) {
  throw Fault{{field, reason}};
}

// Under the root, whose path is empty, "number" stays "number"; under "bay", "heading" becomes
// "bay.heading".
std::string Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

// The numbers of a fixed-length array, each within `r`; a number out of
// range names its element.
std::vector<float> NumbersOf(const json& v, const std::string& field, std::size_t n, Range r) {
  const std::string want = "expected an array of " + std::to_string(n) + " numbers";
  // The length must match exactly, so surplus numbers are refused as well as missing ones.
  if (!v.is_array() || v.size() != n) Fail(field, want);
  std::vector<float> out;
  for (std::size_t i = 0; i < n; ++i) {
    if (!v[i].is_number()) Fail(field, want);
    std::string why;
    std::optional<float> x = json_read::Float(v[i], r, &why);
    // Yields paths such as "boxes[2].size[1]", whereas a wrong type or length is reported against
    // the whole array.
    if (!x) Fail(field + "[" + std::to_string(i) + "]", why);
    out.push_back(*x);
  }
  return out;
}

// One JSON object with the path that leads to it, so every fault names its field.
class Obj {
 public:
  // The path argument has been moved from by the time the body runs, so the check reads path_.
  Obj(const json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j_.is_object()) Fail(path_.empty() ? "(root)" : path_, "expected an object");
  }
  // A key set to null still counts as present, so null for an optional flag, string or list is a
  // fault and does not select the fallback.
  bool Has(const std::string& key) const { return j_.contains(key); }
  const json& At(const std::string& key) const {
    if (!j_.contains(key)) Fail(Join(path_, key), "missing");
    return j_.at(key);
  }
  std::string Field(const std::string& key) const { return Join(path_, key); }

  float Number(const std::string& key, Range r) const {
    std::string why;
    std::optional<float> v = json_read::Float(At(key), r, &why);
    if (!v) Fail(Field(key), why);
    return *v;
  }
  // The fallback is returned as it is, without a range check, so callers must pass one that makes
  // sense.
  float Number(const std::string& key, Range r, float fallback) const {
    return Has(key) ? Number(key, r) : fallback;
  }
  int Int(const std::string& key, IntRange r) const {
    std::string why;
    std::optional<std::int64_t> v = json_read::Integer(At(key), r, &why);
    if (!v) Fail(Field(key), why);
    // The narrowing keeps the value as long as the range passed in lies within int.
    return static_cast<int>(*v);
  }
  bool Bool(const std::string& key, bool fallback) const {
    if (!Has(key)) return fallback;
    if (!At(key).is_boolean()) Fail(Field(key), "expected true or false");
    return At(key).get<bool>();
  }
  std::string String(const std::string& key) const {
    const json& v = At(key);
    if (!v.is_string()) Fail(Field(key), "expected a string");
    return v.get<std::string>();
  }
  std::string String(const std::string& key, const std::string& fallback) const {
    return Has(key) ? String(key) : fallback;
  }
  Vec2 V2(const std::string& key, Range r = lim::kCoordinate) const {
    auto v = NumbersOf(At(key), Field(key), 2, r);
    return {v[0], v[1]};
  }
  Vec3 V3(const std::string& key, Range r = lim::kCoordinate) const {
    auto v = NumbersOf(At(key), Field(key), 3, r);
    return {v[0], v[1], v[2]};
  }
  Vec3 Size3(const std::string& key) const { return V3(key, lim::kSize); }
  Vec2 Size2(const std::string& key) const { return V2(key, lim::kSize); }
  Color Colour(const std::string& key) const {
    std::string s = String(key);
    unsigned rgb = 0;
    int used = 0;
    if (s.size() != 7 || s[0] != '#' || std::sscanf(s.c_str() + 1, "%6x%n", &rgb, &used) != 1 ||
        used != 6)
      Fail(Field(key), "expected a colour \"#rrggbb\"");
    return Color::Hex(rgb);
  }
  Shape ShapeOf(const std::string& key) const {
    // A missing shape means a box; an unknown name is refused, not treated as one.
    std::string s = String(key, "box");
    if (s == "box") return Shape::kBox;
    if (s == "cylinder") return Shape::kCylinder;
    Fail(Field(key), "expected \"box\" or \"cylinder\"");
  }
  // An optional array of at most `most` elements.
  const json* List(const std::string& key, std::size_t most) const {
    // Null tells the callers the list is absent, which they treat like an empty one.
    if (!Has(key)) return nullptr;
    const json& v = At(key);
    if (!v.is_array()) Fail(Field(key), "expected an array");
    // The cap is tested before any element is read, so an oversized list costs no further parsing.
    if (v.size() > most) Fail(Field(key), "expected at most " + std::to_string(most) + " entries");
    return &v;
  }
  // Calls `each` with every element of an optional array, as an object.
  template <class F>
  void Each(const std::string& key, std::size_t most, F each) const {
    const json* v = List(key, most);
    if (!v) return;
    // The index becomes part of the path, so a fault inside reads like "signs[3].arrow". The Obj
    // is a temporary, gone when the callback returns, so callbacks copy out what they need.
    for (std::size_t i = 0; i < v->size(); ++i)
      each(Obj((*v)[i], Field(key) + "[" + std::to_string(i) + "]"));
  }
  // An optional array of fixed-length coordinate arrays.
  template <class F>
  void EachNumbers(const std::string& key, std::size_t n, std::size_t most, F each) const {
    const json* v = List(key, most);
    if (!v) return;
    for (std::size_t i = 0; i < v->size(); ++i)
      each(NumbersOf((*v)[i], Field(key) + "[" + std::to_string(i) + "]", n, lim::kCoordinate));
  }

 private:
  // A reference into the caller's document, not a copy, so the document must outlive the Obj.
  const json& j_;
  std::string path_;
};

Gate GateOf(const Obj& o) {
  Gate g;
  g.position = o.V3("position");
  // Optional here with 0 as default, while a bay must state its heading.
  g.heading = o.Number("heading", lim::kHeading, 0);
  g.width = o.Number("width", lim::kGateWidth);
  return g;
}

Bay BayOf(const Obj& o) {
  Bay b;
  b.position = o.V3("position");
  b.heading = o.Number("heading", lim::kHeading);
  b.size = o.Size2("size");
  b.reverse = o.Bool("reverse", false);
  // The cap of 3 refuses a fourth volume inside Each; the size test after the loop catches fewer
  // than three.
  o.Each("volumes", 3, [&](const Obj& v) {
    BayVolume vol;
    vol.name = v.String("name");
    vol.message = v.String("message");
    if (vol.message != "Front" && vol.message != "Middle" && vol.message != "Back")
      Fail(v.Field("message"), "expected \"Front\", \"Middle\" or \"Back\"");
    vol.collider = v.String("collider");
    vol.offset = v.Number("offset", lim::kCoordinate);
    vol.size = v.Size3("size");
    b.volumes.push_back(vol);
  });
  if (b.volumes.size() != 3) Fail(o.Field("volumes"), "expected three volumes");
  // With three volumes and three permitted messages, one of each is the sole valid mix. Two
  // "Front" and one "Back" fails on "Front" with n = 2.
  for (const char* m : {"Front", "Middle", "Back"}) {
    int n = 0;
    for (const BayVolume& v : b.volumes) n += v.message == m;
    if (n != 1) Fail(o.Field("volumes"), std::string("expected one \"") + m + "\" volume");
  }
  return b;
}

Level LevelOf(const json& j) {
  // The empty path makes top-level faults show bare field names.
  Obj root(j, "");
  Level l;
  l.number = root.Int("number", lim::kNumber);
  l.sky = root.String("sky", "");
  Obj spawn(root.At("spawn"), "spawn");
  l.spawn = spawn.V3("position");
  l.spawnHeading = spawn.Number("heading", lim::kHeading);
  Obj ground(root.At("ground"), "ground");
  l.ground.centre = ground.V2("centre");
  l.ground.size = ground.Size2("size");
  l.ground.colour = ground.Colour("colour");

  root.Each("boxes", lim::kBoxes, [&](const Obj& o) {
    Box b;
    b.name = o.String("name");
    b.shape = o.ShapeOf("shape");
    b.position = o.V3("position");
    b.size = o.Size3("size");
    b.heading = o.Number("heading", lim::kHeading, 0);
    b.colour = o.Colour("colour");
    b.obstacle = o.Bool("obstacle", false);
    l.boxes.push_back(b);
  });
  root.Each("paint", lim::kPaint, [&](const Obj& o) {
    Paint p;
    p.position = o.V2("position");
    p.size = o.Size2("size");
    p.heading = o.Number("heading", lim::kHeading, 0);
    p.colour = o.Colour("colour");
    l.paint.push_back(p);
  });
  root.EachNumbers("stars", 3, lim::kStars, [&](const std::vector<float>& v) {
    l.stars.push_back({v[0], v[1], v[2]});
  });
  root.EachNumbers("coins", 3, lim::kCoins, [&](const std::vector<float>& v) {
    l.coins.push_back({v[0], v[1], v[2]});
  });
  root.Each("savePoints", lim::kSavePoints,
            [&](const Obj& o) { l.savePoints.push_back(GateOf(o)); });
  if (root.Has("bay")) l.bay = BayOf(Obj(root.At("bay"), "bay"));
  if (root.Has("finish")) l.finish = GateOf(Obj(root.At("finish"), "finish"));
  // Equal flags mean both or neither, and a level needs exactly one way to end. Both cases are
  // reported under "bay".
  if (l.bay.has_value() == l.finish.has_value())
    Fail("bay", "expected either a bay or a finish line");
  root.Each("signs", lim::kSigns, [&](const Obj& o) {
    Sign s;
    // The trigger has no object of its own: position, heading and width are read from the sign's
    // own keys.
    s.trigger = GateOf(o);
    s.arrow = o.Int("arrow", lim::kArrow);
    s.board = o.V2("board");
    l.signs.push_back(s);
  });
  root.Each("walkers", lim::kWalkers, [&](const Obj& o) {
    Walker w;
    w.id = o.String("id");
    w.position = o.V3("position");
    w.destination = o.V3("destination");
    // Waypoints are pairs, unlike the walker's position and destination, which take three numbers.
    o.EachNumbers("waypoints", 2, lim::kWaypoints, [&](const std::vector<float>& v) {
      w.waypoints.push_back({v[0], v[1]});
    });
    w.speed = o.Number("speed", lim::kWalkerSpeed, 1.4f);
    w.colour = o.Colour("colour");
    l.walkers.push_back(w);
  });
  root.Each("moveTriggers", lim::kMoveTriggers, [&](const Obj& o) {
    MoveTrigger t;
    t.position = o.V3("position");
    t.size = o.Size3("size");
    t.heading = o.Number("heading", lim::kHeading, 0);
    // Read by hand because Each expects objects and these are strings. The key is required, though
    // its array may be empty, and the ids are stored as text without a look-up among the walkers.
    const json& ids = o.At("walkers");
    if (!ids.is_array()) Fail(o.Field("walkers"), "expected an array of walker ids");
    if (ids.size() > lim::kWalkers)
      Fail(o.Field("walkers"), "expected at most " + std::to_string(lim::kWalkers) + " entries");
    for (const json& id : ids) {
      if (!id.is_string()) Fail(o.Field("walkers"), "expected an array of walker ids");
      t.walkers.push_back(id.get<std::string>());
    }
    l.moveTriggers.push_back(t);
  });
  root.Each("pads", lim::kPads, [&](const Obj& o) {
    Pad p;
    p.position = o.V2("position");
    p.size = o.Size2("size");
    p.colour = o.Colour("colour");
    l.pads.push_back(p);
  });
  root.Each("props", lim::kProps, [&](const Obj& o) {
    Prop p;
    p.name = o.String("name");
    p.shape = o.ShapeOf("shape");
    p.position = o.V3("position");
    p.size = o.Size3("size");
    p.colour = o.Colour("colour");
    p.random = o.Bool("random", true);
    p.amplitude = o.Number("amplitude", lim::kPropAmplitude, 0.1f);
    p.period = o.Number("period", lim::kPropPeriod, 2.0f);
    l.props.push_back(p);
  });
  // Each would accept a missing or empty list, so the route is first checked here to make it
  // required with at least one step.
  const json& route = root.At("route");
  if (!route.is_array() || route.empty()) Fail("route", "expected a non-empty array");
  root.Each("route", lim::kRoutePoints, [&](const Obj& o) {
    RouteStep s;
    s.to = o.V2("to");
    std::string gear = o.String("gear");
    if (gear != "D" && gear != "R") Fail(o.Field("gear"), "expected \"D\" or \"R\"");
    s.reverse = gear == "R";
    l.route.push_back(s);
  });
  return l;
}

}  // namespace

ParseResult ParseLevel(const nlohmann::json& j) {
  ParseResult r;
  try {
    r.level = LevelOf(j);
  } catch (const Fault& f) {
    // LevelOf threw before the assignment, so r.level is still empty and the problem is the whole
    // answer.
    r.problem = f.problem;
  } catch (const nlohmann::json::exception& e) {
    // An exception from the JSON library carries no field path, so it is reported against the
    // root.
    r.problem = {"(root)", e.what()};
  }
  return r;
}

ParseResult ParseLevelText(std::string_view text) {
  json_read::Parsed p = json_read::Parse(text);
  // "(file)" takes the field's place because text that does not parse has no fields to name.
  if (!p.ok()) return {std::nullopt, {"(file)", p.error}};
  return ParseLevel(p.value);
}

ParseResult ReadLevelFile(const std::string& path) {
  std::string why;
  std::optional<std::string> text = json_read::ReadFile(path, &why);
  if (!text) return {std::nullopt, {"(file)", why}};
  return ParseLevelText(*text);
}

// Gives one line such as "level03.json: bay.heading: missing".
std::string Describe(const std::string& file, const Problem& p) {
  return file + ": " + p.field + ": " + p.reason;
}

std::string LevelPath(const std::string& contentDir, int n) {
  char name[32];
  // Two digits are a minimum: 3 gives "level03.json" and 100 gives "level100.json". Even the
  // longest int needs 22 characters with the terminator, so the buffer of 32 holds it.
  std::snprintf(name, sizeof name, "level%02d.json", n);
  return contentDir + "/levels/" + name;
}

}  // namespace ps::levels
