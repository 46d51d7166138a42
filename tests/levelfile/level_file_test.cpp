/*
 * Checks the level reader against JSON documents built in memory and files written to a temporary
 * directory. One complete document serves most tests: read as it stands, it must fill the expected
 * fields; with a single edit, it must give no level and a problem made of a field path and a
 * reason. Raw text goes through ParseLevelText, which reports faults of the text as a whole under
 * "(file)", and ReadLevel adds the search for a file by its number. A result must be seen to hold
 * a level before it is dereferenced, since a failed parse leaves it empty.
 */
#include "levelfile/level_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/temp_dir.h"

namespace ps::levels {
namespace {

using nlohmann::json;

// Builds one volume of the bay. The size is the same for each of them, so the three texts and the
// offset tell them apart: 1.7 for the front, 0 for the middle and -1.7 for the back. The probe's
// name goes under the key "collider".
json Volume(const char* name, const char* message, const char* probe, float offset) {
  return {{"name", name},
          {"message", message},
          {"collider", probe},
          {"offset", offset},
          {"size", {2.4, 2.4, 1.6}}};
}

// A level with one of everything, each value told apart from the others,
// and the optional fields left out where they have a default.
json EverySection() {
  // nlohmann::json turns a braced list into an object when each element is a two-element array
  // that begins with a string, and into an array otherwise. So {{"to", {0, 10}}, {"gear", "D"}}
  // becomes an object, while {{12, 0}, {13, 5}} stays an array of points. A new section has to
  // keep to these shapes, or it quietly becomes the other kind.
  return json{
      {"number", 7},
      {"sky", "night"},
      {"spawn", {{"position", {1, 0.7, -20}}, {"heading", 15}}},
      {"ground", {{"centre", {2, 3}}, {"size", {40, 60}}, {"colour", "#4a4d52"}}},
      {"boxes",
       {{{"name", "wall"}, {"position", {-15, 1, 0}}, {"size", {1, 2, 60}}, {"colour", "#8a8f96"}},
        {{"name", "cone"},
         {"shape", "cylinder"},
         {"position", {8, 0.5, 0}},
         {"size", {1, 1, 1}},
         {"heading", 30},
         {"colour", "#e8731a"},
         {"obstacle", true}}}},
      {"paint", {{{"position", {4, 5}}, {"size", {0.2, 6}}, {"colour", "#f2f2f2"}}}},
      {"stars", {{4, 1, 0}}},
      {"coins", {{0, 1, 0}, {0, 1, 5}}},
      {"savePoints", {{{"position", {0, 1.5, -10}}, {"width", 12}}}},
      {"bay",
       {{"position", {0, 0, 20}},
        {"heading", 180},
        {"size", {3, 6}},
        {"reverse", true},
        {"volumes",
         {Volume("bayFront", "Front", "front", 1.7f), Volume("bayMiddle", "Middle", "middle", 0),
          Volume("bayBack", "Back", "back", -1.7f)}}}},
      {"signs",
       {{{"position", {0, 1.5, 10}},
         {"heading", 90},
         {"width", 8},
         {"arrow", 2},
         {"board", {5, 9}}}}},
      {"walkers",
       {{{"id", "w1"},
         {"position", {12, 0, -10}},
         {"destination", {12, 0, 10}},
         {"waypoints", {{12, 0}, {13, 5}}},
         {"colour", "#16a085"}}}},
      {"moveTriggers", {{{"position", {0, 1.5, -15}}, {"size", {20, 3, 1}}, {"walkers", {"w1"}}}}},
      {"pads", {{{"position", {6, 7}}, {"size", {2, 3}}, {"colour", "#333333"}}}},
      {"props",
       {{{"name", "lamp"}, {"position", {10, 1, 10}}, {"size", {1, 2, 1}}, {"colour", "#ffffff"}},
        {{"name", "flag"},
         {"shape", "cylinder"},
         {"position", {11, 1, 10}},
         {"size", {1, 2, 1}},
         {"colour", "#ff0000"},
         {"random", false},
         {"amplitude", 0.5},
         {"period", 4}}}},
      {"route", {{{"to", {0, 10}}, {"gear", "D"}}, {{"to", {0, 20}}, {"gear", "R"}}}},
  };
}

// Each section's reader puts every field where it belongs and fills in
// the defaults of the fields left out.
TEST(LevelFile, EverySectionIsReadIntoItsFields) {
  ParseResult r = ParseLevel(EverySection());
  // ASSERT rather than EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(r.level) << Describe("level", r.problem);
  const Level& l = *r.level;
  EXPECT_EQ(l.number, 7);
  EXPECT_EQ(l.sky, "night");
  EXPECT_EQ(l.spawn, (Vec3{1, 0.7f, -20}));
  EXPECT_EQ(l.spawnHeading, 15);
  EXPECT_EQ(l.ground.centre, (Vec2{2, 3}));
  EXPECT_EQ(l.ground.size, (Vec2{40, 60}));
  EXPECT_EQ(l.ground.colour, Color::Hex(0x4a4d52));

  // The wall leaves out shape, heading and obstacle and so shows their defaults: box, 0 and false.
  // The cone sets all three to something else, so a reader that ignored them would fail on it. The
  // count is asserted first because the lines below index the vector.
  ASSERT_EQ(l.boxes.size(), 2u);
  EXPECT_EQ(l.boxes[0].name, "wall");
  EXPECT_EQ(l.boxes[0].shape, Shape::kBox);
  EXPECT_EQ(l.boxes[0].heading, 0);
  EXPECT_FALSE(l.boxes[0].obstacle);
  EXPECT_EQ(l.boxes[1].shape, Shape::kCylinder);
  EXPECT_EQ(l.boxes[1].position, (Vec3{8, 0.5f, 0}));
  EXPECT_EQ(l.boxes[1].size, (Vec3{1, 1, 1}));
  EXPECT_EQ(l.boxes[1].heading, 30);
  EXPECT_EQ(l.boxes[1].colour, Color::Hex(0xe8731a));
  EXPECT_TRUE(l.boxes[1].obstacle);

  ASSERT_EQ(l.paint.size(), 1u);
  EXPECT_EQ(l.paint[0].position, (Vec2{4, 5}));
  EXPECT_EQ(l.paint[0].size, (Vec2{0.2f, 6}));
  // The document gives this mark no heading, so 0 is the default.
  EXPECT_EQ(l.paint[0].heading, 0);
  EXPECT_EQ(l.stars, (std::vector<Vec3>{{4, 1, 0}}));
  EXPECT_EQ(l.coins, (std::vector<Vec3>{{0, 1, 0}, {0, 1, 5}}));
  ASSERT_EQ(l.savePoints.size(), 1u);
  EXPECT_EQ(l.savePoints[0].position, (Vec3{0, 1.5f, -10}));
  EXPECT_EQ(l.savePoints[0].heading, 0);
  EXPECT_EQ(l.savePoints[0].width, 12);

  ASSERT_TRUE(l.bay);
  // A level ends in either a bay or a finish line, so reading a bay must leave the finish empty.
  EXPECT_FALSE(l.finish);
  EXPECT_EQ(l.bay->position, (Vec3{0, 0, 20}));
  EXPECT_EQ(l.bay->heading, 180);
  EXPECT_EQ(l.bay->size, (Vec2{3, 6}));
  EXPECT_TRUE(l.bay->reverse);
  ASSERT_EQ(l.bay->volumes.size(), 3u);
  EXPECT_EQ(l.bay->volumes[2].name, "bayBack");
  EXPECT_EQ(l.bay->volumes[2].message, "Back");
  EXPECT_EQ(l.bay->volumes[2].collider, "back");
  // Exact equality works here: the float 1.7f is stored as a double, which holds it unchanged, and
  // comes back as the same float.
  EXPECT_EQ(l.bay->volumes[2].offset, -1.7f);
  EXPECT_EQ(l.bay->volumes[2].size, (Vec3{2.4f, 2.4f, 1.6f}));

  ASSERT_EQ(l.signs.size(), 1u);
  EXPECT_EQ(l.signs[0].trigger.position, (Vec3{0, 1.5f, 10}));
  EXPECT_EQ(l.signs[0].trigger.heading, 90);
  EXPECT_EQ(l.signs[0].trigger.width, 8);
  EXPECT_EQ(l.signs[0].arrow, 2);
  EXPECT_EQ(l.signs[0].board, (Vec2{5, 9}));

  ASSERT_EQ(l.walkers.size(), 1u);
  EXPECT_EQ(l.walkers[0].id, "w1");
  EXPECT_EQ(l.walkers[0].position, (Vec3{12, 0, -10}));
  EXPECT_EQ(l.walkers[0].destination, (Vec3{12, 0, 10}));
  EXPECT_EQ(l.walkers[0].waypoints, (std::vector<Vec2>{{12, 0}, {13, 5}}));
  // The walker has no speed in the document, so 1.4 is the reader's default.
  EXPECT_EQ(l.walkers[0].speed, 1.4f);
  ASSERT_EQ(l.moveTriggers.size(), 1u);
  EXPECT_EQ(l.moveTriggers[0].size, (Vec3{20, 3, 1}));
  EXPECT_EQ(l.moveTriggers[0].walkers, std::vector<std::string>{"w1"});
  ASSERT_EQ(l.pads.size(), 1u);
  EXPECT_EQ(l.pads[0].position, (Vec2{6, 7}));
  EXPECT_EQ(l.pads[0].size, (Vec2{2, 3}));

  ASSERT_EQ(l.props.size(), 2u);
  // The lamp leaves out random, amplitude and period and gets true, 0.1 and 2; the flag sets all
  // three to other values.
  EXPECT_TRUE(l.props[0].random);
  EXPECT_EQ(l.props[0].amplitude, 0.1f);
  EXPECT_EQ(l.props[0].period, 2);
  EXPECT_EQ(l.props[1].shape, Shape::kCylinder);
  EXPECT_FALSE(l.props[1].random);
  EXPECT_EQ(l.props[1].amplitude, 0.5f);
  EXPECT_EQ(l.props[1].period, 4);

  ASSERT_EQ(l.route.size(), 2u);
  EXPECT_EQ(l.route[0].to, (Vec2{0, 10}));
  // The gear becomes a flag: "D" reads as false and "R" as true.
  EXPECT_FALSE(l.route[0].reverse);
  EXPECT_EQ(l.route[1].to, (Vec2{0, 20}));
  EXPECT_TRUE(l.route[1].reverse);
}

// Every section names the field that broke, down to the element; the route
// and the bay with the same texts as every other field (the autopilot
// reads them here too).
TEST(LevelFile, EachSectionNamesItsFirstBadField) {
  // One way to spoil the document: breakIt edits a copy in place, and expected is the single
  // problem that must come of it.
  struct Case {
    std::function<void(json&)> breakIt;
    std::string expected;  // "field: reason"
  };
  // Indices in the paths count from 0, and a path ends where the fault lies. A coordinate out of
  // range is named itself, as in bay.position[2], while an array of the wrong length is named as a
  // whole, as in bay.position. Two "Front" volumes are each valid alone, so that fault belongs to
  // bay.volumes and not to one element.
  const Case cases[] = {
      {[](json& j) { j["spawn"].erase("heading"); }, "spawn.heading: missing"},
      {[](json& j) { j["ground"]["colour"] = "#12345"; },
       "ground.colour: expected a colour \"#rrggbb\""},
      {[](json& j) { j["boxes"][1]["shape"] = "cone"; },
       "boxes[1].shape: expected \"box\" or \"cylinder\""},
      {[](json& j) { j["boxes"][0]["obstacle"] = 1; }, "boxes[0].obstacle: expected true or false"},
      {[](json& j) { j["paint"][0].erase("size"); }, "paint[0].size: missing"},
      {[](json& j) {
         // The braces make an array of two numbers, so the element is there but is too short for a
         // point in space.
         j["coins"][1] = {0, 1};
       },
       "coins[1]: expected an array of 3 numbers"},
      {[](json& j) { j["savePoints"][0]["width"] = 0.5; },
       "savePoints[0].width: expected a number from 1 to 200"},
      {[](json& j) { j["bay"]["volumes"][1]["message"] = "Side"; },
       "bay.volumes[1].message: expected \"Front\", \"Middle\" or \"Back\""},
      {[](json& j) { j["bay"]["volumes"][1]["message"] = "Front"; },
       "bay.volumes: expected one \"Front\" volume"},
      {[](json& j) {
         j["bay"]["position"] = {0, 0};
       },
       "bay.position: expected an array of 3 numbers"},
      {[](json& j) { j["bay"]["position"][2] = -1e308; },
       "bay.position[2]: expected a number from -1000 to 1000"},
      {[](json& j) { j["bay"]["heading"] = 1e30; },
       "bay.heading: expected a number from -360 to 360"},
      {[](json& j) { j.erase("bay"); }, "bay: expected either a bay or a finish line"},
      {[](json& j) { j["signs"][0]["arrow"] = 4; },
       "signs[0].arrow: expected an integer from 0 to 3"},
      {[](json& j) {
         j["walkers"][0]["waypoints"][1] = {1, 2, 3};
       },
       "walkers[0].waypoints[1]: expected an array of 2 numbers"},
      {[](json& j) { j["moveTriggers"][0]["walkers"] = "w1"; },
       "moveTriggers[0].walkers: expected an array of walker ids"},
      {[](json& j) { j["pads"][0]["colour"] = 3; }, "pads[0].colour: expected a string"},
      {[](json& j) { j["props"][1]["amplitude"] = 6; },
       "props[1].amplitude: expected a number from 0 to 5"},
      {[](json& j) { j.erase("route"); }, "route: missing"},
      {[](json& j) { j["route"] = json::array(); }, "route: expected a non-empty array"},
      {[](json& j) {
         // A lone key and value in braces becomes the object {"to": [0, 20]}, not a list with one
         // entry, so the route is refused as a whole.
         j["route"] = {{"to", {0, 20}}};
       },
       "route: expected a non-empty array"},
      {[](json& j) { j["route"][0]["to"] = {1}; }, "route[0].to: expected an array of 2 numbers"},
      {[](json& j) { j["route"][0]["to"][0] = 1e30; },
       "route[0].to[0]: expected a number from -1000 to 1000"},
      {[](json& j) { j["route"][1]["gear"] = "N"; }, "route[1].gear: expected \"D\" or \"R\""},
      {[](json& j) { j["route"][0].erase("gear"); }, "route[0].gear: missing"},
      {[](json& j) { j["route"][1] = 5; }, "route[1]: expected an object"},
      {[](json& j) {
         // The document already has 2 entries, so 100 more make 102, over the limit of 100. Each
         // added entry is valid, which leaves the count as the only fault.
         for (int i = 0; i < 100; ++i) j["route"].push_back({{"to", {0, 20}}, {"gear", "D"}});
       },
       "route: expected at most 100 entries"},
      {[](json& j) { j = json::array({1}); }, "(root): expected an object"},
  };
  for (const Case& c : cases) {
    // Each case starts from a complete document, so the fault found can only come from its own
    // edit.
    json j = EverySection();
    c.breakIt(j);
    SCOPED_TRACE(c.expected);
    ParseResult r = ParseLevel(j);
    // A case that still yields a level ends the whole test here, and the trace above tells which
    // case it was.
    ASSERT_FALSE(r.level);
    EXPECT_EQ(r.problem.field + ": " + r.problem.reason, c.expected);
  }
}

TEST(LevelFile, TextThatIsNoLevelIsAFaultOfTheFile) {
  // The second text closes each bracket it opens, so it is well-formed JSON and only its depth is
  // wrong: 150000 arrays inside the root object, against a limit of 16.
  const std::pair<std::string, std::string> cases[] = {
      {"{not json", "not valid JSON"},
      {R"({"route": )" + std::string(150000, '[') + std::string(150000, ']') + "}",
       "nested deeper than 16"},
  };
  for (const auto& [text, reason] : cases) {
    ParseResult r = ParseLevelText(text);
    ASSERT_FALSE(r.level);
    // "(file)" stands for text refused as a whole. A document that parses but is not an object is
    // reported under "(root)" instead.
    EXPECT_EQ(r.problem.field, "(file)");
    EXPECT_EQ(r.problem.reason, reason);
  }
}

// The game plays level n from levelNN.json only when the file says it is level n.
TEST(LevelFile, ReadLevelTakesTheFileOfItsNumberAndOnlyThatLevel) {
  // The number is padded to two digits: 3 becomes level03, while 16 already fills them.
  EXPECT_EQ(LevelPath("/c", 3), "/c/levels/level03.json");
  EXPECT_EQ(LevelPath("/c", 16), "/c/levels/level16.json");

  app::testing::TempDir dir;
  const std::string content = dir.Path("content");
  std::filesystem::create_directories(content + "/levels");
  // Both files get the same document, whose number is 7, so level07.json agrees with its name and
  // level08.json does not.
  dir.Write("content/levels/level07.json", EverySection().dump());
  dir.Write("content/levels/level08.json", EverySection().dump());

  ParseResult seven = ReadLevel(content, 7);
  ASSERT_TRUE(seven.level) << Describe("level07", seven.problem);
  EXPECT_EQ(seven.level->number, 7);

  // The document itself is valid, as level 7 has just shown, so the refusal comes only from 8 in
  // the name against 7 in the file. The problem points at the number field.
  ParseResult eight = ReadLevel(content, 8);
  EXPECT_FALSE(eight.level);
  EXPECT_EQ(Describe("level08.json", eight.problem),
            "level08.json: number: expected 8 as in the file's name");

  // No level09.json was written; a file that is not there comes back as a problem under "(file)",
  // in the same form as a bad field.
  ParseResult nine = ReadLevel(content, 9);
  EXPECT_FALSE(nine.level);
  EXPECT_EQ(Describe("level09.json", nine.problem), "level09.json: (file): cannot be read");
}

}  // namespace
}  // namespace ps::levels
