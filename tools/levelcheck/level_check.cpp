/*
 * Lays a parsed level flat on the ground plane as turned rectangles and collects each conflict as
 * a line of text. The text, JSON and file entry points all end in CheckParsed, which gives only
 * the parse problem when there is no level, and otherwise a number mismatch followed by the
 * findings of Checker. Checker's methods share the level and one growing list, and a finding does
 * not stop the checks after it. Route walks the stretches from the spawn, then calls Goal for the
 * last one and compares RouteSeconds with the time allowed.
 */
#include "tools/levelcheck/level_check.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "level/game_manager.h"
#include "tools/levelcheck/level_geometry.h"

namespace ps::levelcheck {
namespace {

using levels::Level;

// Drops the height; the result's y is world z, as in the rest of the plane geometry.
Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

// A box's size has the height in y, so its length along the heading comes from z. Rect2 wants half
// sizes, hence the division.
Rect2 Footprint(const levels::Box& b) {
  return {Flat(b.position), {b.size.x / 2, b.size.z / 2}, b.heading};
}
Rect2 Footprint(const levels::Bay& b) { return {Flat(b.position), b.size * 0.5f, b.heading}; }
Rect2 Footprint(const levels::Ground& g) { return {g.centre, g.size * 0.5f, 0}; }

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Holds the level by reference, so the level must outlive it; CheckLevel builds and runs it in a
// single statement.
class Checker {
 public:
  Checker(const std::string& file, const Level& l) : file_(file), l_(l) {}

  std::vector<std::string> Run() {
    Ids();
    Spawn();
    Pickups("stars", l_.stars);
    Pickups("coins", l_.coins);
    if (l_.bay) Bay(*l_.bay);
    Route();
    return problems_;
  }

 private:
  void Problem(const std::string& field, const std::string& reason) {
    problems_.push_back(levels::Describe(file_, {field, reason}));
  }
  static std::string At(const std::string& list, std::size_t i) {
    return list + "[" + std::to_string(i) + "]";
  }
  // The first box whose footprint overlaps `r`, or null.
  const levels::Box* Blocking(const Rect2& r) const {
    // Stops at the first hit in file order, so something that overlaps two boxes is reported
    // against one of them.
    for (const levels::Box& b : l_.boxes)
      if (Overlap(r, Footprint(b))) return &b;
    return nullptr;
  }
  // Tests a single point, and Contains is strict: a point exactly on the ground's edge counts as
  // off.
  bool OnGround(Vec2 p) const { return Contains(Footprint(l_.ground), p); }

  void Ids() {
    std::set<std::string> walkers;
    for (std::size_t i = 0; i < l_.walkers.size(); ++i) {
      const std::string& id = l_.walkers[i].id;
      if (id.empty()) Problem(At("walkers", i) + ".id", "empty");
      // The first holder of an id passes and each later one is reported. A second empty id
      // therefore gets two problems, "empty" and "repeated".
      if (!walkers.insert(id).second) Problem(At("walkers", i) + ".id", "\"" + id + "\" repeated");
    }
    // Runs after the loop above because it needs the complete set of walker ids.
    for (std::size_t i = 0; i < l_.moveTriggers.size(); ++i) {
      if (l_.moveTriggers[i].walkers.empty())
        Problem(At("moveTriggers", i) + ".walkers", "starts no walker");
      for (const std::string& id : l_.moveTriggers[i].walkers)
        if (!walkers.count(id))
          Problem(At("moveTriggers", i) + ".walkers", "no walker \"" + id + "\"");
    }
    if (!l_.bay) return;
    std::set<std::string> names;
    const std::set<std::string> probes = {"front", "middle", "back"};
    for (std::size_t i = 0; i < l_.bay->volumes.size(); ++i) {
      const levels::BayVolume& v = l_.bay->volumes[i];
      std::string field = At("bay.volumes", i);
      // Volume names must differ from each other, but several volumes may share a collider as long
      // as it is one of the three probes.
      if (!names.insert(v.name).second) Problem(field + ".name", "\"" + v.name + "\" repeated");
      if (!probes.count(v.collider))
        Problem(field + ".collider", "\"" + v.collider + "\" is not a vehicle probe");
    }
  }

  void Spawn() {
    Vec2 at = Flat(l_.spawn);
    if (!OnGround(at)) Problem("spawn.position", "off the ground");
    // The half sizes come to 1.0 across and 2.2 along, turned by the spawn heading before the
    // boxes are tested.
    Rect2 car{at, {kVehicleWidth / 2, kVehicleLength / 2}, l_.spawnHeading};
    if (const levels::Box* b = Blocking(car))
      Problem("spawn.position", "inside box \"" + b->name + "\"");
  }

  void Pickups(const std::string& list, const std::vector<Vec3>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      Vec2 p = Flat(points[i]);
      if (!OnGround(p)) Problem(At(list, i), "off the ground");
      for (const levels::Box& b : l_.boxes) {
        // The pickup's sphere (radius 0.5) touching the box, height included.
        bool below = points[i].y - 0.5f >= b.position.y + b.size.y / 2;
        // `below` means the box lies wholly under the sphere. A box centred at y 0.5 and 1 high
        // tops out at 1.0, so a pickup at y 1.5 clears it and one at 1.4 goes on to the footprint
        // test. The margin widens the footprint by the sphere's radius.
        if (!below && Contains(Footprint(b), p, 0.5f)) {
          Problem(At(list, i), "inside box \"" + b.name + "\"");
          // One box is enough; a pickup gets at most one problem of this kind.
          break;
        }
      }
    }
  }

  void Bay(const levels::Bay& bay) {
    Rect2 r = Footprint(bay);
    if (!OnGround(r.centre)) Problem("bay.position", "off the ground");
    if (const levels::Box* b = Blocking(r)) Problem("bay", "overlaps box \"" + b->name + "\"");
    // Offsets are measured from the bay's centre along its length: in a bay 6 long, -3 to 3
    // passes.
    for (std::size_t i = 0; i < bay.volumes.size(); ++i)
      if (std::abs(bay.volumes[i].offset) > bay.size.y / 2)
        Problem(At("bay.volumes", i) + ".offset", "outside the bay");
  }

  void Route() {
    Vec2 from = Flat(l_.spawn);
    for (std::size_t i = 0; i < l_.route.size(); ++i) {
      Vec2 to = l_.route[i].to;
      std::string field = At("route", i);
      if (!OnGround(to)) Problem(field + ".to", "off the ground");
      // Two points this close give no dependable heading for a sweep, so the box test is skipped
      // for the stretch.
      if (Length(to - from) < 0.5f) {
        Problem(field + ".to", "no way from the point before");
      } else if (const levels::Box* b = Blocking(Sweep(from, to, kVehicleWidth, kVehicleLength))) {
        Problem(field, "runs into box \"" + b->name + "\"");
      }
      // Moves on even after a problem, so the next stretch is judged from the point the file
      // gives.
      from = to;
    }
    Goal();
    // With a level time of 100 s the route may take 60. A route of 200 m with one gear change
    // needs 200 / 4.17 + 5, about 53 s, and passes.
    float allowed = kTimeShare * GameManager::LevelTimeFor(l_.number);
    float needed = RouteSeconds(l_);
    if (needed > allowed)
      Problem("route", "takes " + std::to_string(static_cast<int>(needed)) +
                           " s at 15 km/h, over " + std::to_string(static_cast<int>(allowed)) +
                           " s");
  }

  // The last stretch ends in the bay, driven in along its heading, or crosses the finish.
  void Goal() {
    // The route must have at least one step, or n - 1 would index outside it. With exactly one,
    // the last stretch starts at the spawn.
    const std::size_t n = l_.route.size();
    Vec2 end = l_.route[n - 1].to;
    Vec2 before = n > 1 ? l_.route[n - 2].to : Flat(l_.spawn);
    if (l_.bay) {
      const levels::Bay& bay = *l_.bay;
      if (Length(end - Flat(bay.position)) > 0.5f)
        Problem("route", "does not end at the bay's centre");
      bool reverse = l_.route[n - 1].reverse;
      if (reverse != bay.reverse)
        Problem("route",
                bay.reverse ? "must back into the bay" : "must drive into the bay forwards");
      // A vehicle backing in faces against its motion, hence the half turn. Moving along 180 into
      // a reverse bay with heading 0 gives 360, which HeadingGap folds to a gap of 0.
      float way = HeadingOf(before, end) + (bay.reverse ? 180.0f : 0.0f);
      if (HeadingGap(way, bay.heading) > 10) Problem("route", "enters the bay across its heading");
      if (Length(end - before) < bay.size.y) Problem("route", "last stretch shorter than the bay");
    } else if (l_.finish) {
      const levels::Gate& g = *l_.finish;
      float h = g.heading * kPi / 180;
      // Half the gate's width along its line, the same across axis that Rect2 uses: at heading 0
      // the gate lies along x.
      Vec2 across{std::cos(h) * g.width / 2, -std::sin(h) * g.width / 2};
      Vec2 c = Flat(g.position);
      if (!SegmentsCross(before, end, c - across, c + across))
        Problem("route", "last stretch does not cross the finish line");
    }
  }

  std::string file_;
  const Level& l_;
  std::vector<std::string> problems_;
};

// "level07.json" at the end of the path gives 7. Any other name gives 0, which CheckParsed takes
// as no expected number. std::stoi throws if the digits do not fit an int.
int NumberInName(const std::string& path) {
  static const std::regex name(R"(level(\d+)\.json$)");
  std::smatch m;
  return std::regex_search(path, m, name) ? std::stoi(m[1]) : 0;
}

}  // namespace

std::vector<std::string> CheckLevel(const std::string& file, const Level& level) {
  return Checker(file, level).Run();
}

std::vector<std::string> CheckParsed(const std::string& file, const levels::ParseResult& r,
                                     int expectedNumber) {
  if (!r.level) return {levels::Describe(file, r.problem)};
  std::vector<std::string> problems;
  if (expectedNumber > 0)
    if (std::optional<levels::Problem> p = levels::NumberProblem(*r.level, expectedNumber))
      problems.push_back(levels::Describe(file, *p));
  for (std::string& p : CheckLevel(file, *r.level)) problems.push_back(std::move(p));
  return problems;
}

std::vector<std::string> CheckLevelText(const std::string& file, std::string_view text,
                                        int expectedNumber) {
  return CheckParsed(file, levels::ParseLevelText(text), expectedNumber);
}

// Going back to text sends an object built in memory through the same reader as a file. dump
// throws if a string in `j` is not valid UTF-8.
std::vector<std::string> CheckLevelJson(const std::string& file, const nlohmann::json& j,
                                        int expectedNumber) {
  return CheckLevelText(file, j.dump(), expectedNumber);
}

std::vector<std::string> CheckLevelFile(const std::string& path) {
  return CheckParsed(path, levels::ReadLevelFile(path), NumberInName(path));
}

// The vehicle is taken to start in forward gear, so a route whose first step is in reverse already
// pays for one change; steps in the same gear add only distance.
float RouteSeconds(const Level& l) {
  float metres = 0;
  int changes = 0;
  Vec2 from = Flat(l.spawn);
  bool reverse = false;
  for (const levels::RouteStep& s : l.route) {
    metres += Length(s.to - from);
    changes += s.reverse != reverse;
    reverse = s.reverse;
    from = s.to;
  }
  return metres / kCheckSpeed + kGearChangeSeconds * static_cast<float>(changes);
}

}  // namespace ps::levelcheck
