/*
 * Turns one parsed level description into a tree of game objects, and decides which level gets
 * built at all. LoadPlayedLevel tries level numbers in fallback order, takes each from the open
 * HandedLevel or from its file, and passes the first usable one to BuildLevel and BuildSpawn.
 * BuildLevel makes an inactive root and runs the small Build helpers under it. Those share Trigger
 * for invisible volumes and Plane or MeshObject for visible parts, then attach the gameplay
 * component. Order matters in two places: walkers must exist before the move triggers that point
 * at them, and the ground cutting and baking steps work on the filled root.
 */
#include "scenes/level_loader.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/animator.h"
#include "core/log.h"
#include "core/mesh_renderer.h"
#include "core/nav_agent.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "level/coin_handler.h"
#include "level/direction_handler.h"
#include "level/dollar_handler.h"
#include "level/on_finished.h"
#include "level/parking_controller.h"
#include "level/path_camera.h"
#include "scenes/ground_cut.h"
#include "scenes/mesh_object.h"
#include "scenes/scenery_bake.h"
#include "scenes/world_art.h"
#include "vehicle/button_controller.h"
#include "vehicle/controller.h"
#include "vehicle/j_random_animator.h"
#include "vehicle/pad_animation.h"
#include "vehicle/prop_bob.h"
#include "vehicle/simple_ai.h"
#include "vehicle/trigger_move_ai.h"

namespace ps {
namespace {

using levels::Level;

constexpr Color kPaintWhite = Color::Hex(0xf2f2f2);
constexpr Color kPaintYellow = Color::Hex(0xf2c511);
constexpr Color kPaintDark = Color::Hex(0x1b1b1d);
constexpr float kPaintY = 0.02f;
constexpr float kGateHeight = 3;
constexpr float kBayLine = 0.22f;  // m: a pixel or two in the top-down view

MeshRenderer::Shape ShapeOf(levels::Shape s) {
  return s == levels::Shape::kCylinder ? MeshRenderer::Shape::kCylinder : MeshRenderer::Shape::kBox;
}

void Turn(GameObject& o, float heading) { o.transform().SetLocalEulerAngles({0, heading, 0}); }

// The size goes into the collider and the object's scale is left alone, so children hung on a
// trigger are not stretched by it. The position is the middle of the volume, not its foot.
GameObject& Trigger(Runtime& rt, GameObject& parent, const std::string& name, Vec3 pos, Vec3 size) {
  GameObject& o = rt.CreateObject(name, &parent);
  o.transform().SetLocalPosition(pos);
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return o;
}

// A gate's position is on the ground, so the box is raised by half its height: with a height of 3
// its origin sits 1.5 up and the volume reaches from the gate's own y to 3 above it. Anything
// parented to the result has to allow for that raised origin.
GameObject& GateTrigger(Runtime& rt, GameObject& root, const std::string& name,
                        const levels::Gate& g) {
  GameObject& o =
      Trigger(rt, root, name, g.position + Vec3{0, kGateHeight / 2, 0}, {g.width, kGateHeight, 1});
  Turn(o, g.heading);
  return o;
}

GameObject& Plane(Runtime& rt, GameObject* parent, const std::string& name, Vec3 pos, Vec2 size,
                  Color colour) {
  return MeshObject(rt, parent,
                    {.name = name,
                     .position = pos,
                     .size = {size.x, 0.02f, size.y},
                     .color = colour,
                     .shape = MeshRenderer::Shape::kPlane});
}

// Painted sides, the closed end and a P read from the entrance, then the
// three volumes, each waiting for the vehicle's probe of the same part.
void BuildBay(Runtime& rt, GameObject& root, const levels::Bay& b) {
  GameObject& bay = rt.CreateObject("parkingBay", &root);
  bay.transform().SetLocalPosition(b.position);
  Turn(bay, b.heading);
  const float w = b.size.x, len = b.size.y;
  // The closed end is at local +z for a bay driven into forwards and at -z for a reverse bay. With
  // a length of 6 the end line lies at z = 3 or z = -3.
  const float closed = b.reverse ? -1.0f : 1.0f;  // the end the vehicle does not enter by
  Plane(rt, &bay, "bayLineLeft", {-w / 2, kPaintY, 0}, {kBayLine, len}, kPaintWhite);
  Plane(rt, &bay, "bayLineRight", {w / 2, kPaintY, 0}, {kBayLine, len}, kPaintWhite);
  // The side lines are centred on the bay's edges and stick out by half a line each, so the end
  // line is one line width longer to close both corners: a 3 m bay gets a 3.22 m line.
  Plane(rt, &bay, "bayLineEnd", {0, kPaintY, closed * len / 2}, {w + kBayLine, kBayLine},
        kPaintWhite);
  GameObject& p = rt.CreateObject("bayP", &bay);
  // Read from the entrance: turned to face whoever drives in. Half the
  // bay's length, so it still reads in the top-down view from the start.
  if (closed < 0) Turn(p, 180);
  // The strokes below form a P 1.6 long and 0.78 wide (x from -0.44 to 0.34). The scale is the
  // largest that keeps it within half the bay both ways: for a bay 3 by 6, min(3 / 1.6, 1.5 /
  // 0.78) = 1.875, a P 3 m long. The y scale stays 1 so the paint height is unchanged.
  const float k = std::min(len * 0.5f / 1.6f, w * 0.5f / 0.78f);
  p.transform().SetLocalScale({k, 1, k});
  Plane(rt, &p, "bayP_stem", {-0.35f, kPaintY, 0}, {0.18f, 1.6f}, kPaintYellow);
  Plane(rt, &p, "bayP_top", {-0.05f, kPaintY, 0.71f}, {0.6f, 0.18f}, kPaintYellow);
  Plane(rt, &p, "bayP_middle", {-0.05f, kPaintY, 0.05f}, {0.6f, 0.18f}, kPaintYellow);
  Plane(rt, &p, "bayP_bowl", {0.25f, kPaintY, 0.38f}, {0.18f, 0.8f}, kPaintYellow);
  for (const levels::BayVolume& v : b.volumes) {
    // Raised by half its own height to stand on the bay floor, and moved along the bay's length by
    // its offset. As a child of the bay it follows the heading, but unlike the end line and the P
    // the offset is not flipped for a reverse bay.
    auto& volume = Trigger(rt, bay, v.name, {0, v.size.y / 2, v.offset}, v.size)
                       .AddComponent<ParkingController>();
    volume.message = v.message;
    volume.colliderName = v.collider;
  }
}

void BuildFinish(Runtime& rt, GameObject& root, const levels::Gate& g) {
  GateTrigger(rt, root, "finishLine", g).AddComponent<OnFinished>();
  // The tiles hang on their own object at ground level, because the trigger's origin is half a
  // gate height up.
  GameObject& tiles = rt.CreateObject("finishTiles", &root);
  tiles.transform().SetLocalPosition(g.position);
  Turn(tiles, g.heading);
  // Tiles are about 3 m wide and stretched to fill the gate exactly: a width of 10 gives 3 tiles
  // of 3.33 m. The minimum of one keeps a gate narrower than 3 m from dividing by zero.
  const int count = std::max(1, static_cast<int>(g.width / 3));
  const float tile = g.width / static_cast<float>(count);
  // Two rows, 1.5 deep and centred at z = -0.75 and 0.75, make a strip 3 m deep across the gate's
  // middle. For a width of 10 the tile centres are at x = -3.33, 0 and 3.33, and the parity of
  // column plus row gives the checkerboard.
  for (int i = 0; i < count; ++i)
    for (int row = 0; row < 2; ++row)
      Plane(rt, &tiles, "finishTile",
            {-g.width / 2 + tile * (static_cast<float>(i) + 0.5f), kPaintY, -0.75f + 1.5f * row},
            {tile, 1.5f}, (i + row) % 2 == 0 ? kPaintWhite : kPaintDark);
}

// The trigger and the visible sign are placed separately: the vehicle sets off the gate volume,
// while the board stands at its own ground position and only borrows the gate's heading. The arrow
// number goes to the handler, not to the board.
void BuildSign(Runtime& rt, GameObject& root, const levels::Sign& s) {
  GateTrigger(rt, root, "directionSign", s.trigger).AddComponent<DirectionHandler>().directionNo =
      s.arrow;
  // The post is 2.4 tall and centred at 1.2, so it stands on y = 0. The board spans 2.2 to 3.0 and
  // overlaps its top.
  GameObject& post = MeshObject(rt, &root,
                                {.name = "signPost",
                                 .position = {s.board.x, 1.2f, s.board.y},
                                 .size = {0.15f, 2.4f, 0.15f},
                                 .color = Color::Hex(0x8a8f96)});
  Turn(post, s.trigger.heading);
  GameObject& board = MeshObject(rt, &root,
                                 {.name = "signBoard",
                                  .position = {s.board.x, 2.6f, s.board.y},
                                  .size = {1.6f, 0.8f, 0.08f},
                                  .color = Color::Hex(0x2d7dd2)});
  Turn(board, s.trigger.heading);
}

// Pickups: an unscaled trigger carrying the handler, the looks under it.
void BuildStar(Runtime& rt, GameObject& root, Vec3 pos) {
  GameObject& star = rt.CreateObject("star", &root);
  star.transform().SetLocalPosition(pos);
  star.AddComponent<SphereCollider>().isTrigger = true;
  // The handler names do not match the pickups: a star carries CoinHandler, and a coin carries
  // DollarHandler.
  star.AddComponent<CoinHandler>();
  AddStarLooks(rt, star);
}

void BuildCoin(Runtime& rt, GameObject& root, Vec3 pos) {
  GameObject& coin = rt.CreateObject("coin", &root);
  coin.transform().SetLocalPosition(pos);
  coin.AddComponent<SphereCollider>().isTrigger = true;
  coin.AddComponent<DollarHandler>();
  AddCoinLooks(rt, coin);
}

void BuildSavePoint(Runtime& rt, GameObject& root, const levels::Gate& g) {
  // The banner and posts are children of the trigger, whose origin is 1.5 above the ground. Posts
  // 3 tall at local y = 0 therefore reach exactly from the ground to the top of the gate, and the
  // banner at local 1.6 lies across their tops.
  GameObject& point = GateTrigger(rt, root, "savePoint", g);
  point.SetTag("SavePoint");
  const Color green = Color::Hex(0x2fa84f);
  MeshObject(rt, &point,
             {.name = "savePointBanner",
              .position = {0, 1.6f, 0},
              .size = {g.width, 0.3f, 0.1f},
              .color = green});
  MeshObject(rt, &point,
             {.name = "savePointPostL",
              .position = {-g.width / 2, 0, 0},
              .size = {0.2f, 3, 0.2f},
              .color = green});
  MeshObject(rt, &point,
             {.name = "savePointPostR",
              .position = {g.width / 2, 0, 0},
              .size = {0.2f, 3, 0.2f},
              .color = green});
}

void BuildBox(Runtime& rt, GameObject& root, const levels::Box& b) {
  // The dressing is done in two halves: DressBox runs before the box's own object exists, and its
  // result is kept for FinishDressing, which needs the finished object.
  const BoxDressing dressing = DressBox(rt, root, b);
  GameObject& o = MeshObject(rt, &root,
                             {.name = b.name,
                              .position = b.position,
                              .size = b.size,
                              .color = b.colour,
                              .shape = ShapeOf(b.shape)});
  Turn(o, b.heading);
  // Every box gets a box collider, cylinders included, so a round object still collides with
  // square corners.
  o.AddComponent<BoxCollider>();
  if (b.obstacle) o.SetTag("Obstacle");
  FinishDressing(o, dressing);
}

// A walker stands on the pavement until a move trigger starts it; it is a
// solid body, but walking into it is no crash.
std::map<std::string, GameObject*> BuildWalkers(Runtime& rt, GameObject& root, const Level& l) {
  std::map<std::string, GameObject*> byId;
  for (const levels::Walker& w : l.walkers) {
    // The destination is a separate object under the root, not under the walker, so it stays put
    // while the walker moves towards it.
    GameObject& target = rt.CreateObject("walkerTarget", &root);
    target.transform().SetLocalPosition(w.destination);
    GameObject& walker = rt.CreateObject("walker", &root);
    walker.transform().SetLocalPosition(w.position);
    // Kinematic, so the walker is moved by its components and is not pushed about by collisions or
    // gravity.
    walker.AddComponent<Rigidbody>().SetKinematic(true);
    auto& box = walker.AddComponent<BoxCollider>();
    box.size = {0.6f, 1.8f, 0.6f};
    // The walker's origin is at its feet, so the 1.8 tall body box is centred at 0.9.
    box.center = {0, 0.9f, 0};
    auto& agent = walker.AddComponent<NavAgent>();
    agent.speed = w.speed;
    // Waypoints are flat x and z pairs; each takes the walker's starting height, so the route
    // stays level.
    for (Vec2 p : w.waypoints) agent.waypoints.push_back({p.x, w.position.y, p.y});
    walker.AddComponent<SimpleAI>().destination = &target;
    MeshObject(rt, &walker,
               {.name = "walkerBody",
                .position = {0, 0.6f, 0},
                .size = {0.5f, 1.2f, 0.5f},
                .color = w.colour,
                .shape = MeshRenderer::Shape::kCylinder});
    MeshObject(rt, &walker,
               {.name = "walkerHead",
                .position = {0, 1.45f, 0},
                .size = {0.35f, 0.35f, 0.35f},
                .color = Color::Hex(0xe0b48a),
                .shape = MeshRenderer::Shape::kSphere});
    // Should two walkers share an id, both are built, but only the later one can be reached by a
    // move trigger.
    byId[w.id] = &walker;
  }
  return byId;
}

void BuildMoveTriggers(Runtime& rt, GameObject& root, const Level& l,
                       const std::map<std::string, GameObject*>& walkers) {
  for (const levels::MoveTrigger& t : l.moveTriggers) {
    GameObject& o = Trigger(rt, root, "moveTrigger", t.position, t.size);
    Turn(o, t.heading);
    // The ids are resolved to objects here, once. An id with no walker is passed over silently,
    // and one walker may be listed by several triggers.
    auto& move = o.AddComponent<TriggerMoveAI>();
    for (const std::string& id : t.walkers)
      if (auto it = walkers.find(id); it != walkers.end()) move.objToMove.push_back(it->second);
  }
}

// The trigger sits clear of the ground so only things on the pad press it.
void BuildPads(Runtime& rt, GameObject& root, const Level& l) {
  for (const levels::Pad& p : l.pads) {
    GameObject& plate = MeshObject(rt, &root,
                                   {.name = "pad",
                                    .position = {p.position.x, 0.04f, p.position.y},
                                    .size = {p.size.x, 0.08f, p.size.y},
                                    .color = p.colour});
    plate.AddComponent<Animator>();
    plate.AddComponent<Controller>();
    plate.AddComponent<PadAnimation>();
    // The volume spans y = 0.1 to 1.6, just above the plate's top at 0.08. It is a sibling of the
    // plate, not a child, so it does not move with the plate's animation and reaches it through
    // messageTo.
    GameObject& trigger = Trigger(rt, root, "padTrigger", {p.position.x, 0.85f, p.position.y},
                                  {p.size.x, 1.5f, p.size.y});
    trigger.AddComponent<ButtonController>().messageTo = &plate;
  }
}

void BuildProps(Runtime& rt, GameObject& root, const Level& l) {
  for (const levels::Prop& p : l.props) {
    GameObject& o = MeshObject(rt, &root,
                               {.name = p.name,
                                .position = p.position,
                                .size = p.size,
                                .color = p.colour,
                                .shape = ShapeOf(p.shape)});
    // Each prop has an Animator and a PropBob; random ones also get JRandomAnimator and start with
    // the Animator off.
    auto& anim = o.AddComponent<Animator>();
    if (p.random) {
      anim.SetEnabled(false);  // the coin toss switches it on
      o.AddComponent<JRandomAnimator>();
    }
    auto& bob = o.AddComponent<PropBob>();
    bob.amplitude = p.amplitude;
    bob.period = p.period;
  }
}

constexpr float kBelowGround = -8;  // m: about a second and a quarter of falling

void Report(const std::string& path, const levels::Problem& p) {
  // The full text serves as its own key, so a repeat of the same problem stays quiet while a
  // different problem in the same file is still logged.
  std::string line = levels::Describe(path, p);
  log::ErrorOnce(line, line);
}

}  // namespace

GameObject& BuildLevel(Runtime& rt, const Level& l) {
  GameObject& root = rt.CreateObject("Level" + std::to_string(l.number));
  // Switched off before the first child is added, so nothing below it goes live in a half-built
  // level. The caller receives it inactive and has to activate it.
  root.SetActive(false);
  GameObject& ground = Plane(rt, &root, "ground", {l.ground.centre.x, 0, l.ground.centre.y},
                             l.ground.size, l.ground.colour);
  // The y scale is set to 1 so that the collider's offset of -0.5 counts in full metres: the box
  // reaches from y = -1 up to 0. With the plane's 0.02 thickness as scale, both the box and its
  // offset would shrink to almost nothing.
  ground.transform().SetLocalScale({l.ground.size.x, 1, l.ground.size.y});
  // A unit box under the plane, so the driving surface is at y = 0.
  ground.AddComponent<BoxCollider>().center = {0, -0.5f, 0};
  // Unseen, a floor well below and far beyond the ground: a vehicle driven
  // off the edge crashes there instead of falling for ever.
  GameObject& below = rt.CreateObject("belowGround", &root);
  below.transform().SetLocalPosition({l.ground.centre.x, kBelowGround, l.ground.centre.y});
  auto& floor = below.AddComponent<BoxCollider>();
  // Four times the ground's size each way: under a 100 m wide ground it is 400 m wide and reaches
  // 150 m past either edge. Its top is at y = -7.5.
  floor.size = {l.ground.size.x * 4, 1, l.ground.size.y * 4};
  below.SetTag("Obstacle");
  for (const levels::Paint& p : l.paint) {
    Turn(Plane(rt, &root, "paint", {p.position.x, kPaintY * 0.5f, p.position.y}, p.size, p.colour),
         p.heading);
    DressRoad(rt, root, p);
  }
  PlantTrees(rt, root, l);
  for (const levels::Box& b : l.boxes) BuildBox(rt, root, b);
  for (const levels::Gate& g : l.savePoints) BuildSavePoint(rt, root, g);
  for (Vec3 s : l.stars) BuildStar(rt, root, s);
  for (const levels::Sign& s : l.signs) BuildSign(rt, root, s);
  for (Vec3 c : l.coins) BuildCoin(rt, root, c);
  if (l.bay) BuildBay(rt, root, *l.bay);
  if (l.finish) BuildFinish(rt, root, *l.finish);
  // The walkers are built as the argument, so they exist before the triggers look them up. The id
  // map lasts only for this call; the triggers keep the object pointers.
  BuildMoveTriggers(rt, root, l, BuildWalkers(rt, root, l));
  BuildPads(rt, root, l);
  BuildProps(rt, root, l);
  // These two steps take the filled root, so they follow the builders; scenery added after them
  // would not be there for them to work on.
  CutGroundUnderCovers(rt, root, ground);
  BakeScenery(rt, root);
  rt.CreateObject("PathCamera", &root).AddComponent<PathCamera>();
  return root;
}

GameObject& BuildSpawn(Runtime& rt, const Level& l) {
  // Made without a parent, so the marker does not depend on the level root being active.
  GameObject& spawn = rt.CreateObject("carPos" + std::to_string(l.number));
  spawn.transform().SetLocalPosition(l.spawn);
  Turn(spawn, l.spawnHeading);
  return spawn;
}

namespace {
// The file read, and when it cannot be used, the reason said once.
levels::ParseResult ReadOrReport(const std::string& contentDir, int n) {
  levels::ParseResult r = levels::ReadLevel(contentDir, n);
  if (!r.level) Report(levels::LevelPath(contentDir, n), r.problem);
  return r;
}
}  // namespace

// Open levels nest: the one that was current is remembered and comes back when this one closes.
// They must be closed in the reverse order of opening, as scoped locals are.
HandedLevel::HandedLevel(levels::Level level) : level_(std::move(level)), previous_(instance) {
  instance = this;
}

HandedLevel::~HandedLevel() { instance = previous_; }

bool LevelPlayable(const std::string& contentDir, int n) {
  // Reads and checks the whole file on each call and then drops the result. It does not look at an
  // open HandedLevel.
  return ReadOrReport(contentDir, n).level.has_value();
}

LoadedLevels LoadPlayedLevel(Runtime& rt, const std::string& contentDir, int count, int wanted) {
  LoadedLevels out;
  // One slot more than there are levels, so a level number is used directly as the index and slot
  // 0 stays null.
  out.levels.assign(static_cast<std::size_t>(count) + 1, nullptr);
  out.spawns.assign(static_cast<std::size_t>(count) + 1, nullptr);
  // The order the level controller picks in: the wanted level, the nearest
  // below it, then the first above it.
  std::vector<int> order;
  const int first = std::clamp(wanted, 1, std::max(count, 1));
  // With 5 levels and 3 wanted the order is 3, 2, 1, 4, 5. A wanted number outside the range is
  // first pulled to the nearest end, so 9 gives 5, 4, 3, 2, 1.
  for (int n = first; n >= 1; --n) order.push_back(n);
  for (int n = first + 1; n <= count; ++n) order.push_back(n);
  for (int n : order) {
    // The handed level is matched by its number when its turn comes, so it does not jump the
    // queue: with 4 handed over and 3 wanted, a usable file for 3 wins.
    if (HandedLevel::instance && HandedLevel::instance->level().number == n) {
      const Level& handed = HandedLevel::instance->level();
      out.levels[static_cast<std::size_t>(n)] = &BuildLevel(rt, handed);
      out.spawns[static_cast<std::size_t>(n)] = &BuildSpawn(rt, handed);
      break;
    }
    levels::ParseResult r = ReadOrReport(contentDir, n);
    // An unusable file has already been reported, so the search just moves on. If no candidate
    // works, every slot stays null and the caller has to cope with that.
    if (!r.level) continue;
    out.levels[static_cast<std::size_t>(n)] = &BuildLevel(rt, *r.level);
    out.spawns[static_cast<std::size_t>(n)] = &BuildSpawn(rt, *r.level);
    break;
  }
  return out;
}

}  // namespace ps
