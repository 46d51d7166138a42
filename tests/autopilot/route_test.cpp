#include "autopilot/route.h"

#include <gtest/gtest.h>

namespace ps::autopilot {
namespace {

TEST(RouteFile, ReadsPointsGearsAndBay) {
  RouteRead r = ParseRoute(R"({"name": "x",
    "route": [{"to": [0, 10], "gear": "D"}, {"to": [4.5, -2], "gear": "R"}],
    "bay": {"position": [4.5, 0, -2], "heading": 90}})");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.route.points.size(), 2u);
  EXPECT_EQ(r.route.points[1].to, (Vec2{4.5f, -2}));
  EXPECT_FALSE(r.route.points[0].reverse);
  EXPECT_TRUE(r.route.points[1].reverse);
  ASSERT_TRUE(r.route.bay);
  EXPECT_EQ(r.route.bay->position, (Vec3{4.5f, 0, -2}));
  EXPECT_EQ(r.route.bay->heading, 90);
}

TEST(RouteFile, FinishLineLevelHasNoBay) {
  RouteRead r = ParseRoute(R"({"route": [{"to": [0, 50], "gear": "D"}]})");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.route.bay);
}

TEST(RouteFile, DamagedRoutesAreErrorsNotCrashes) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"{not json", "not a JSON object"},
      {R"({"bay": {"position": [0,0,0], "heading": 0}})", "no route"},
      {R"({"route": []})", "route is not a list of points"},
      {R"({"route": [{"to": [1], "gear": "D"}]})", "route point 1: \"to\" is not [x, z]"},
      {R"({"route": [{"to": [1, 2], "gear": "D"}, {"to": [1, 2], "gear": "N"}]})",
       "route point 2: \"gear\" is not \"D\" or \"R\""},
      {R"({"route": [{"to": [1, 2]}]})", "route point 1: \"gear\" is not \"D\" or \"R\""},
      {R"({"route": [{"to": [1, 2], "gear": "D"}], "bay": {"position": [0, 0]}})",
       "bay is not {\"position\": [x, y, z], \"heading\": degrees}"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRoute(c.text).error, c.error) << c.text;
}

TEST(RouteFile, MissingFileNamesThePath) {
  RouteRead r = LoadRoute("/nonexistent/level99.json");
  EXPECT_NE(r.error.find("/nonexistent/level99.json"), std::string::npos) << r.error;
}

TEST(RouteFile, LevelFilesAreNumberedWithTwoDigits) {
  EXPECT_EQ(LevelFilePath("/c", 3), "/c/levels/level03.json");
  EXPECT_EQ(LevelFilePath("/c", 16), "/c/levels/level16.json");
}

}  // namespace
}  // namespace ps::autopilot
