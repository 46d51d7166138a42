#include "tools/levelcheck/level_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "scenes/level_file.h"
#include "scenes/placeholder_world.h"

namespace ps {
namespace {

using nlohmann::json;

// A lot with a wall and a crate beside a straight way into a bay.
json Fixture() {
  auto volume = [](const char* name, const char* message, const char* probe, float offset) {
    return json{{"name", name},
                {"message", message},
                {"collider", probe},
                {"offset", offset},
                {"size", {2.4, 2.4, 1.6}}};
  };
  return json{
      {"number", 1},
      {"spawn", {{"position", {0, 0.7, -20}}, {"heading", 0}}},
      {"ground", {{"centre", {0, 0}}, {"size", {40, 60}}, {"colour", "#4a4d52"}}},
      {"boxes",
       {{{"name", "wall"}, {"position", {-15, 1, 0}}, {"size", {1, 2, 60}}, {"colour", "#8a8f96"}},
        {{"name", "crate"},
         {"position", {8, 0.5, 0}},
         {"size", {1, 1, 1}},
         {"colour", "#8a6d00"},
         {"obstacle", true}}}},
      {"stars", {{4, 1, 0}}},
      {"coins", {{0, 1, 0}}},
      {"walkers",
       {{{"id", "w1"},
         {"position", {12, 0, -10}},
         {"destination", {12, 0, 10}},
         {"colour", "#16a085"}}}},
      {"moveTriggers", {{{"position", {0, 1.5, -15}}, {"size", {20, 3, 1}}, {"walkers", {"w1"}}}}},
      {"bay",
       {{"position", {0, 0, 20}},
        {"heading", 0},
        {"size", {3, 6}},
        {"volumes",
         {volume("bayFront", "Front", "front", 1.7f), volume("bayMiddle", "Middle", "middle", 0),
          volume("bayBack", "Back", "back", -1.7f)}}}},
      {"route", {{{"to", {0, 20}}, {"gear", "D"}}}},
  };
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(LevelCheck, EveryShippedLevelPasses) {
  for (int n = 1; n <= kLevelCount; ++n) {
    const std::string path = levels::LevelPath(PARKSHIFT_SOURCE_DIR "/content", n);
    std::vector<std::string> problems = levelcheck::CheckLevelFile(path);
    EXPECT_TRUE(problems.empty()) << Lines(problems);
  }
}

// Each broken copy of the fixture gives exactly its one problem.
TEST(LevelCheck, BrokenFilesAreReportedByFieldAndReason) {
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    std::string expected;  // empty: the file passes
  };
  const Case cases[] = {
      {"the fixture itself", [](json&) {}, ""},
      {"missing field", [](json& j) { j.erase("spawn"); }, "fixture: spawn: missing"},
      {"wrong type", [](json& j) { j["bay"]["heading"] = "north"; },
       "fixture: bay.heading: expected a number"},
      {"bad gear", [](json& j) { j["route"][0]["gear"] = "N"; },
       "fixture: route[0].gear: expected \"D\" or \"R\""},
      {"two volumes", [](json& j) { j["bay"]["volumes"].erase(1); },
       "fixture: bay.volumes: expected three volumes"},
      {"bay and finish line",
       [](json& j) {
         j["finish"] = {{"position", {0, 0, 25}}, {"width", 10}};
       },
       "fixture: bay: expected either a bay or a finish line"},
      {"pickup inside a box",
       [](json& j) {
         j["stars"][0] = {8, 0.8, 0.2};
       },
       "fixture: stars[0]: inside box \"crate\""},
      {"pickup above a box",
       [](json& j) {
         j["stars"][0] = {8, 2, 0};
       },
       ""},
      {"route through an obstacle",
       [](json& j) {
         j["boxes"][1]["position"] = {0.8, 0.5, 5};
       },
       "fixture: route[0]: runs into box \"crate\""},
      {"bay overlapping a wall",
       [](json& j) {
         j["boxes"][0]["position"] = {-1.8, 1, 0};
       },
       "fixture: bay: overlaps box \"wall\""},
      {"unknown walker", [](json& j) { j["moveTriggers"][0]["walkers"] = {"w9"}; },
       "fixture: moveTriggers[0].walkers: no walker \"w9\""},
      {"unknown probe", [](json& j) { j["bay"]["volumes"][0]["collider"] = "Front"; },
       "fixture: bay.volumes[0].collider: \"Front\" is not a vehicle probe"},
      {"route short of the bay",
       [](json& j) {
         j["route"][0]["to"] = {0, 16};
       },
       "fixture: route: does not end at the bay's centre"},
      {"reversing into a forward bay", [](json& j) { j["route"][0]["gear"] = "R"; },
       "fixture: route: must drive into the bay forwards"},
      {"bay entered sideways",
       [](json& j) {
         j["route"] = {{{"to", {-8, 20}}, {"gear", "D"}}, {{"to", {0, 20}}, {"gear", "D"}}};
       },
       "fixture: route: enters the bay across its heading"},
      {"route too long for the time",
       [](json& j) {
         json zigzag = json::array();
         for (int i = 0; i < 14; ++i)
           zigzag.push_back({{"to", {0, i % 2 ? -25 : 25}}, {"gear", "D"}});
         zigzag.push_back({{"to", {0, 20}}, {"gear", "D"}});
         j["route"] = zigzag;
       },
       "fixture: route: takes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json j = Fixture();
    c.breakIt(j);
    std::vector<std::string> problems = levelcheck::CheckLevelJson("fixture", j);
    if (c.expected.empty()) {
      EXPECT_TRUE(problems.empty()) << Lines(problems);
    } else {
      ASSERT_EQ(problems.size(), 1u) << Lines(problems);
      EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
  }
}

TEST(LevelCheck, ANumberOtherThanTheFileNameIsReported) {
  std::vector<std::string> problems = levelcheck::CheckLevelJson("level02.json", Fixture(), 2);
  ASSERT_EQ(problems.size(), 1u) << Lines(problems);
  EXPECT_EQ(problems[0], "level02.json: number: expected 2 as in the file's name");
}

}  // namespace
}  // namespace ps
