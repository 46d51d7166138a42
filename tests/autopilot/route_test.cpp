/*
 * Writes altered copies of a fixture level into a temporary content folder and loads the route
 * back from them. The first test covers what a good file yields: the points, their gears and the
 * bay, or no bay when the level ends at a finish line. The second covers refusals, where the error
 * must be the file's path followed by the field and reason, and no route points may be left
 * behind. Edits are made on the raw text, so the fixture's exact wording matters.
 */
#include "autopilot/route.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "levelfile/level_file.h"
#include "tests/autopilot/fixture_content.h"

namespace ps::testing {
namespace {

// An unreadable fixture gives an empty string, which then shows up as a failed search in Replaced.
std::string Fixture() {
  std::ifstream in(FixtureContent::kLevel1);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Swaps the first match only. A missing match fails the test but returns the text unchanged, so
// the reason is printed and the remaining checks still run.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(RouteFile, TheRouteAndBayAreTheOnesTheGameReads) {
  FixtureContent content;
  const std::string twoLegs = Replaced(Fixture(), R"("route": [{"to": [0, 40], "gear": "D"}])",
                                       R"("route": [{"to": [0, 10], "gear": "D"},
                                                    {"to": [4.5, -2], "gear": "R"}])");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadRoute opens it.
  std::ofstream(levels::LevelPath(content.dir(), 1)) << twoLegs;
  autopilot::RouteRead r = autopilot::LoadRoute(content.dir(), 1);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.route.points.size(), 2u);
  EXPECT_EQ(r.route.points[0].to, (Vec2{0, 10}));
  EXPECT_FALSE(r.route.points[0].reverse);
  EXPECT_EQ(r.route.points[1].to, (Vec2{4.5f, -2}));
  EXPECT_TRUE(r.route.points[1].reverse);
  ASSERT_TRUE(r.route.bay);
  EXPECT_EQ(r.route.bay->position, (Vec3{0, 0, 40}));
  EXPECT_EQ(r.route.bay->heading, 0);

  nlohmann::json finish = nlohmann::json::parse(Fixture());
  // The bay has to go before a finish line is added, because a level may hold one or the other but
  // not both.
  finish.erase("bay");
  finish["finish"] = {{"position", {0, 0, 45}}, {"width", 10}};
  std::ofstream(levels::LevelPath(content.dir(), 1)) << finish.dump();
  r = autopilot::LoadRoute(content.dir(), 1);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.route.bay);
}

// The autopilot refuses a level file exactly where the game leaves the level
// out, with the game's line, so it never drives a route the game does not play.
TEST(RouteFile, RefusedWithTheGamesLineWhereTheGameRefusesIt) {
  FixtureContent content;
  const std::string path = levels::LevelPath(content.dir(), 1);
  struct Case {
    std::string text;
    std::string reason;  // after "path: "
  } cases[] = {
      {Replaced(Fixture(), R"("gear": "D")", R"("gear": "N")"),
       "route[0].gear: expected \"D\" or \"R\""},
      {Replaced(Fixture(), R"("route": [{"to": [0, 40], "gear": "D"}])", R"("route": [])"),
       "route: expected a non-empty array"},
      {Replaced(Fixture(), R"("number": 1)", R"("number": 2)"),
       "number: expected 1 as in the file's name"},
      {Replaced(Fixture(), R"("colour": "#4a4d52")", R"("colour": "grey")"),
       "ground.colour: expected a colour \"#rrggbb\""},
      {"{not json", "(file): not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    // Opening for output truncates, so each case replaces the whole text left by the one before.
    std::ofstream(path) << c.text;
    autopilot::RouteRead r = autopilot::LoadRoute(content.dir(), 1);
    EXPECT_EQ(r.error, path + ": " + c.reason);
    EXPECT_TRUE(r.route.points.empty());
  }
  // No file was written for level 2, which makes this the missing-file case.
  EXPECT_EQ(autopilot::LoadRoute(content.dir(), 2).error,
            levels::LevelPath(content.dir(), 2) + ": (file): cannot be read");
}

}  // namespace
}  // namespace ps::testing
