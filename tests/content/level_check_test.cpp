/*
 * Runs the level checker over the shipped levels and over a small fixture level that is changed in
 * one way per case. The fixture passes as it stands, so a reported problem comes from the change
 * alone, and the tests insist on exactly one. Cases cover field types, layout and route rules,
 * numeric ranges and list lengths. A further test writes files to disk and compares the checker's
 * answer with that of the game's own reader.
 */
#include "tools/levelcheck/level_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "levelfile/content.h"
#include "levelfile/level_file.h"
#include "tests/app/temp_dir.h"

namespace ps {
namespace {

using nlohmann::json;

// A lot with a wall and a crate beside a straight way into a bay.
json Fixture() {
  // Makes one of the bay's three volumes, 1.6 m deep and centred at the given offset along the
  // bay. At 1.7 it spans 0.9 to 2.5 m from the centre, while the middle one spans -0.8 to 0.8, so
  // neighbours stay 0.1 m apart.
  auto volume = [](const char* name, const char* message, const char* probe, float offset) {
    return json{{"name", name},
                {"message", message},
                {"collider", probe},
                {"offset", offset},
                {"size", {2.4, 2.4, 1.6}}};
  };
  // The route runs straight along x = 0 from the spawn at z = -20 to the bay's centre at z = 20.
  // Wall, crate and walker stand well to the side, which lets a case create a conflict by moving a
  // single thing.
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

// Joins the problems for a failure message, so an unexpected one can be read in the test output.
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
    // Edits a fresh copy of the fixture in place.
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
         // The bay stays in the file, so the level now has two endings.
         j["finish"] = {{"position", {0, 0, 25}}, {"width", 10}};
       },
       "fixture: bay: expected either a bay or a finish line"},
      {"pickup inside a box",
       [](json& j) {
         // The crate is a 1 m cube centred at (8, 0.5, 0), so it covers x 7.5 to 8.5, y 0 to 1 and
         // z -0.5 to 0.5. This point is off centre in two axes but still inside.
         j["stars"][0] = {8, 0.8, 0.2};
       },
       "fixture: stars[0]: inside box \"crate\""},
      {"pickup above a box",
       [](json& j) {
         // Straight above the crate, 1 m over its top at y = 1. Height has to count, or this would
         // be refused too.
         j["stars"][0] = {8, 2, 0};
       },
       ""},
      {"route through an obstacle",
       [](json& j) {
         // The crate now covers x 0.3 to 1.3 and the route's line is at x = 0. The line itself
         // misses it by 0.3 m, so the problem appears only if the vehicle's width is taken into
         // account.
         j["boxes"][1]["position"] = {0.8, 0.5, 5};
       },
       "fixture: route[0]: runs into box \"crate\""},
      {"bay overlapping a wall",
       [](json& j) {
         // The wall now covers x -2.3 to -1.3 and the bay x -1.5 to 1.5, an overlap of 0.2 m. The
         // route beside it must still count as clear, since a second problem would fail the case.
         j["boxes"][0]["position"] = {-1.8, 1, 0};
       },
       "fixture: bay: overlaps box \"wall\""},
      {"unknown walker", [](json& j) { j["moveTriggers"][0]["walkers"] = {"w9"}; },
       "fixture: moveTriggers[0].walkers: no walker \"w9\""},
      {"unknown probe", [](json& j) { j["bay"]["volumes"][0]["collider"] = "Front"; },
       "fixture: bay.volumes[0].collider: \"Front\" is not a vehicle probe"},
      {"route short of the bay",
       [](json& j) {
         // Stops 4 m before the bay's centre at z = 20.
         j["route"][0]["to"] = {0, 16};
       },
       "fixture: route: does not end at the bay's centre"},
      {"reversing into a forward bay", [](json& j) { j["route"][0]["gear"] = "R"; },
       "fixture: route: must drive into the bay forwards"},
      {"bay entered sideways",
       [](json& j) {
         // The last leg runs along x from -8 to 0, at right angles to the bay, whose heading 0
         // lies along z. It does end at the centre in D, so the direction of entry is the one
         // thing wrong.
         j["route"] = {{{"to", {-8, 20}}, {"gear", "D"}}, {{"to", {0, 20}}, {"gear", "D"}}};
       },
       "fixture: route: enters the bay across its heading"},
      {"route too long for the time",
       [](json& j) {
         // Fourteen points swing between z = 25 and z = -25 before the final one in the bay. From
         // the spawn that is 45 m, then 13 legs of 50 m, then 45 m: 740 m in all. The ending is
         // still correct, so just the driving time is at fault.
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
    // Built anew for each case, so one case's damage cannot reach the next.
    json j = Fixture();
    c.breakIt(j);
    std::vector<std::string> problems = levelcheck::CheckLevelJson("fixture", j);
    if (c.expected.empty()) {
      EXPECT_TRUE(problems.empty()) << Lines(problems);
    } else {
      // An assertion rather than an expectation, because the next line reads problems[0].
      ASSERT_EQ(problems.size(), 1u) << Lines(problems);
      // Searching backwards from position 0 can match only at the very start, which makes this a
      // prefix test. The overlong route needs it, as its expected text stops before the computed
      // time.
      EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
  }
}

// The fixture ending at a finish line across its far end instead of the bay.
json FinishFixture() {
  json j = Fixture();
  // A level may not have both endings, so the bay is removed before the finish line goes in.
  j.erase("bay");
  j["finish"] = {{"position", {0, 0, 25}}, {"heading", 0}, {"width", 10}};
  // Ends 3 m beyond the line at z = 25, so the vehicle crosses it, and 2 m before the ground's
  // edge at z = 30.
  j["route"] = {{{"to", {0, 28}}, {"gear", "D"}}};
  return j;
}

// Every number has a range and every list a length; past either the file
// is refused by the field that broke it, before anything is built from it.
TEST(LevelCheck, NumbersOutOfRangeAndListsTooLongAreBadFields) {
  struct Case {
    const char* what;
    // Builds the whole document when called, so the large ones exist only while their own case
    // runs.
    std::function<json()> make;
    std::string expected;  // empty: the file passes
  };
  // Wraps a change into a function that builds the chosen fixture and applies it. The inner lambda
  // captures by value because it is called long after the parameters of this one are gone.
  auto with = [](std::function<void(json&)> change, bool finish = false) {
    return [change, finish] {
      json j = finish ? FinishFixture() : Fixture();
      change(j);
      return j;
    };
  };
  const Case cases[] = {
      {"the finish fixture", with([](json&) {}, true), ""},
      {"the widest finish line", with([](json& j) { j["finish"]["width"] = 200; }, true), ""},
      {"a finish line a million km wide", with([](json& j) { j["finish"]["width"] = 1e9; }, true),
       "fixture: finish.width: expected a number from 1 to 200"},
      {"100000 coins at one point", with([](json& j) {
         j["coins"] = json::array();
         // Each coin is valid by itself, which leaves the length of the list as the single
         // problem.
         for (int i = 0; i < 100000; ++i) j["coins"].push_back({0, 1, 0});
       }),
       "fixture: coins: expected at most 200 entries"},
      {"200 coins", with([](json& j) {
         j["coins"] = json::array();
         // Exactly at the limit, which is inclusive. With the case above this pins the maximum
         // from both sides.
         for (int i = 0; i < 200; ++i) j["coins"].push_back({0, 1, 0});
       }),
       ""},
      {"a route point at 1e30", with([](json& j) {
         // The index in the expected message names the coordinate at fault, so the valid 20 beside
         // it is not blamed.
         j["route"][0]["to"] = {1e30, 20};
       }),
       "fixture: route[0].to[0]: expected a number from -1000 to 1000"},
      {"ground 1e308 wide", with([](json& j) {
         // Still a finite double, so it gets through JSON parsing and has to be stopped by the
         // range.
         j["ground"]["size"] = {1e308, 60};
       }),
       "fixture: ground.size[0]: expected a number from 0.01 to 1000"},
      {"a spawn at -1e308", with([](json& j) {
         j["spawn"]["position"] = {0, 0.7, -1e308};
       }),
       "fixture: spawn.position[2]: expected a number from -1000 to 1000"},
      {"a star past the float's range", with([](json& j) {
         // A float ends near 3.4e38, so 1e39 fits a double but not a float. The message names the
         // ordinary range, which means the value is tested before it is narrowed.
         j["stars"][0] = {4, 1e39, 0};
       }),
       "fixture: stars[0][1]: expected a number from -1000 to 1000"},
      {"number 4294967301, 5 when wrapped", with([](json& j) { j["number"] = 4294967301u; }),
       "fixture: number: expected an integer from 1 to 99"},
      {"number 1.0", with([](json& j) { j["number"] = 1.0; }),
       "fixture: number: expected an integer from 1 to 99"},
      {"a heading of 1e30", with([](json& j) { j["bay"]["heading"] = 1e30; }),
       "fixture: bay.heading: expected a number from -360 to 360"},
      {"a box of no size", with([](json& j) {
         // A single flat axis is enough: the height is 0 while the other two sizes are valid.
         j["boxes"][0]["size"] = {1, 0, 60};
       }),
       "fixture: boxes[0].size[1]: expected a number from 0.01 to 1000"},
      {"a walker at 1e9 m/s", with([](json& j) { j["walkers"][0]["speed"] = 1e9; }),
       "fixture: walkers[0].speed: expected a number from 0.1 to 10"},
      {"a prop bobbing every 0 s", with([](json& j) {
         // The fixture has no props, so the case supplies a complete one in which the period alone
         // is out of range.
         j["props"] = {{{"name", "lamp"},
                        {"position", {10, 1, 10}},
                        {"size", {1, 1, 1}},
                        {"colour", "#ffffff"},
                        {"period", 0}}};
       }),
       "fixture: props[0].period: expected a number from 0.1 to 60"},
      {"a sign arrow of 4294967297", with([](json& j) {
         // This arrow is 2^32 + 1. Cut to 32 bits it would become 1, which lies within 0 to 3, so
         // the range has to be tested on the full value.
         j["signs"] = {
             {{"position", {0, 0, 0}}, {"width", 10}, {"arrow", 4294967297u}, {"board", {5, 0}}}};
       }),
       "fixture: signs[0].arrow: expected an integer from 0 to 3"},
      {"101 route points", with([](json& j) {
         // One hundred points go in front of the fixture's own, making 101. The original stays
         // last, so the route still ends in the bay.
         for (int i = 0; i < 100; ++i)
           j["route"].insert(j["route"].begin(), {{"to", {0, -10}}, {"gear", "D"}});
       }),
       "fixture: route: expected at most 100 entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems = levelcheck::CheckLevelJson("fixture", c.make());
    if (c.expected.empty()) {
      EXPECT_TRUE(problems.empty()) << Lines(problems);
    } else {
      ASSERT_EQ(problems.size(), 1u) << Lines(problems);
      // Full equality here, since these messages hold no computed part.
      EXPECT_EQ(problems[0], c.expected);
    }
  }
}

// levelcheck reads with the game's own reader: each file the game leaves
// out, levelcheck refuses with the very reason the game logs, and neither
// falls over on a file built to make a reader recurse or run out of memory.
TEST(LevelCheck, RefusesExactlyWhatTheGameRefuses) {
  json five = Fixture();
  // The files are saved under level 5's name, so the number inside has to agree or that mismatch
  // would be reported instead.
  five["number"] = 5;
  std::string huge = five.dump();
  // Puts 1100000 spaces before the closing brace, which takes the file past the limit of 1048576
  // bytes. Blanks are legal there, so the text remains valid JSON and its size is the sole reason
  // to refuse it.
  huge.insert(huge.size() - 1, std::string(1100000, ' '));
  json wrapped = five;
  wrapped["number"] = 4294967301u;  // read as 5 by a 32-bit cast
  json wide = FinishFixture();
  wide["number"] = 5;
  wide["finish"]["width"] = 1e9;
  std::string deep = five.dump();
  const std::string stars = "\"stars\":[[4,1,0]]";
  // The search depends on the compact form dump() writes, without blanks. If it failed, replace
  // would be given npos and throw, so the test stops here with a clear message.
  ASSERT_NE(deep.find(stars), std::string::npos);
  // The brackets come to 300000 characters, well under 1 MiB, so the nesting limit is reached and
  // not the size limit.
  deep.replace(deep.find(stars), stars.size(),
               "\"stars\":" + std::string(150000, '[') + std::string(150000, ']'));
  struct Case {
    const char* what;
    std::string text;
    std::string reason;  // "field: reason"; empty: both accept it
  };
  const Case cases[] = {
      {"the fixture", five.dump(), ""},
      {"stars nested 150000 deep", deep, "(file): nested deeper than 16"},
      {"a file over 1 MiB", huge, "(file): larger than 1048576 bytes"},
      {"a number that wraps to 5", wrapped.dump(), "number: expected an integer from 1 to 99"},
      {"a finish line 1e9 wide", wide.dump(), "finish.width: expected a number from 1 to 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, declared inside the loop so that it outlives both reads.
    app::testing::TempDir dir;
    const std::string content = dir.Path("content");
    // An output stream creates the file but not the folders above it.
    std::filesystem::create_directories(content + "/levels");
    const std::string path = levels::LevelPath(content, 5);
    // Binary mode keeps the byte count as built, and the temporary stream closes the file before
    // either reader opens it.
    std::ofstream(path, std::ios::binary) << c.text;
    levels::ParseResult game = levels::ReadLevel(content, 5);
    std::vector<std::string> check = levelcheck::CheckLevelFile(path);
    if (c.reason.empty()) {
      EXPECT_TRUE(game.level) << levels::Describe(path, game.problem);
      EXPECT_TRUE(check.empty()) << Lines(check);
      continue;
    }
    ASSERT_FALSE(game.level);
    EXPECT_EQ(levels::Describe(path, game.problem), path + ": " + c.reason);
    // Comparing the whole list requires both the same wording as the game's and that nothing else
    // is reported.
    EXPECT_EQ(check, std::vector<std::string>{path + ": " + c.reason});
  }
}

TEST(LevelCheck, ANumberOtherThanTheFileNameIsReported) {
  // The last argument is the number the file's name calls for. The fixture says 1, so asking for 2
  // produces the mismatch without a file on disk.
  std::vector<std::string> problems = levelcheck::CheckLevelJson("level02.json", Fixture(), 2);
  ASSERT_EQ(problems.size(), 1u) << Lines(problems);
  EXPECT_EQ(problems[0], "level02.json: number: expected 2 as in the file's name");
}

}  // namespace
}  // namespace ps
