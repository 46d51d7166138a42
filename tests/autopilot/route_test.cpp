#include "autopilot/route.h"

#include <gtest/gtest.h>

#include <string>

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
  std::string longRoute = R"({"route": [)";
  for (int i = 0; i < 101; ++i)
    longRoute += std::string(i ? "," : "") + R"({"to": [0, 1], "gear": "D"})";
  longRoute += "]}";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {R"({"route": )" + std::string(150000, '[') + std::string(150000, ']') + "}",
       "nested deeper than 16"},
      {R"({"route": [{"to": [1e30, 2], "gear": "D"}]})",
       "route point 1: \"to\": expected a number from -1000 to 1000"},
      {longRoute, "route has more than 100 points"},
      {R"({"route": [{"to": [1, 2], "gear": "D"}], "bay": {"position": [0, 0, -1e308], "heading": 0}})",
       "bay: \"position\": expected a number from -1000 to 1000"},
      {R"({"route": [{"to": [1, 2], "gear": "D"}], "bay": {"position": [0, 0, 0], "heading": 1e30}})",
       "bay: \"heading\": expected a number from -360 to 360"},
      {"{not json", "not valid JSON"},
      {"[1]", "not a JSON object"},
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
