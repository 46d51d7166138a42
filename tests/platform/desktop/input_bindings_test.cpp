/*
 * Checks the path from a named key, pad button or axis to the commands that work the game's
 * controls, and the user's file that can rebind them. A ControlMapper takes inputs one at a time
 * and remembers what is held, so the same event can give different commands depending on what came
 * before. InputBindings supplies the table it works from: the defaults, or the defaults changed by
 * JSON text. The file tests go through LoadInputBindings and also look at the log, because a bad
 * file must leave usable controls and say why.
 */
#include "platform/desktop/input_bindings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/log.h"
#include "platform/desktop/input_names.h"

namespace ps {
namespace {

using T = ControlCommand::Type;

// Commands for a control carry a name and leave the key at its default; the two key commands below
// do the reverse, with an empty target.
ControlCommand Press(const char* n) { return {T::kPress, n}; }
ControlCommand Release(const char* n) { return {T::kRelease, n}; }
ControlCommand Click(const char* n) { return {T::kClick, n}; }
ControlCommand KeyDown(Key k) { return {T::kKeyDown, {}, k}; }
ControlCommand KeyUp(Key k) { return {T::kKeyUp, {}, k}; }

struct Event {
  const char* input;
  bool down;
};

struct MappingCase {
  const char* what;
  std::vector<Event> events;
  std::vector<ControlCommand> expected;  // every command, in order
};

// Runs the events through one mapper and joins the commands in order. What is held stays in the
// mapper afterwards, so a test can go on from there with another call.
std::vector<ControlCommand> Play(ControlMapper& m, const std::vector<Event>& events) {
  std::vector<ControlCommand> out;
  for (const Event& e : events)
    for (ControlCommand& c : m.Input(e.input, e.down)) out.push_back(std::move(c));
  return out;
}

// Writes each command as type:target:key for failure messages. Key::kCount marks a command without
// a key, so it is never passed to KeyName.
std::string Describe(const std::vector<ControlCommand>& cs) {
  std::string s;
  for (const ControlCommand& c : cs)
    s += std::to_string(static_cast<int>(c.type)) + ":" + c.target + ":" +
         std::string(c.key == Key::kCount ? "" : KeyName(c.key)) + " ";
  return s;
}

// An input may give a game key, a control, or both, and when both, the key comes first. Up gives
// KeyDown then Press, G gives only a click, and Return only a key. The comparison covers the order
// as well as the contents.
TEST(InputBindings, DefaultKeysAndPadPressTheControlsByName) {
  const std::vector<MappingCase> cases = {
      {"arrow up holds the gas",
       {{"Up", true}, {"Up", false}},
       {KeyDown(Key::kUp), Press("gasButton"), KeyUp(Key::kUp), Release("gasButton")}},
      {"S holds the brake", {{"S", true}}, {KeyDown(Key::kS), Press("brakeButton")}},
      {"A steers left", {{"A", true}}, {KeyDown(Key::kA), Press("leftButton")}},
      {"D steers right", {{"D", true}}, {KeyDown(Key::kD), Press("rightButton")}},
      {"space is the handbrake",
       {{"Space", true}},
       {KeyDown(Key::kSpace), Press("handbrakeButton")}},
      {"either shift boosts", {{"RightShift", true}}, {Press("NOSButton")}},
      {"P taps the park gear once, not on release",
       {{"P", true}, {"P", false}},
       {KeyDown(Key::kP), Click("gearP"), KeyUp(Key::kP)}},
      {"R reverse", {{"R", true}}, {KeyDown(Key::kR), Click("gearR")}},
      {"G drive", {{"G", true}}, {Click("gearD")}},
      {"C camera", {{"C", true}}, {KeyDown(Key::kC), Click("cameraBtn")}},
      {"escape is the back key, once",
       {{"Escape", true}, {"Escape", false}},
       {KeyDown(Key::kEscape), KeyUp(Key::kEscape)}},
      {"pad start is the back key", {{"pad:start", true}}, {KeyDown(Key::kEscape)}},
      {"pad A handbrake, B boost",
       {{"pad:a", true}, {"pad:b", true}},
       {Press("handbrakeButton"), Press("NOSButton")}},
      {"pad X/Y/back gears",
       {{"pad:x", true}, {"pad:y", true}, {"pad:back", true}},
       {Click("gearD"), Click("gearR"), Click("gearP")}},
      {"pad dpad steers",
       {{"pad:dpleft", true}, {"pad:dpleft", false}},
       {Press("leftButton"), Release("leftButton")}},
      {"return is only a game key", {{"Return", true}}, {KeyDown(Key::kReturn)}},
      {"an unbound key does nothing", {{"F5", true}, {"F5", false}}, {}},
      {"a release without a press does nothing", {{"Up", false}}, {}},
  };
  for (const MappingCase& c : cases) {
    // A new mapper for each case, so that keys left down by one case cannot swallow a press in the
    // next.
    ControlMapper m;
    EXPECT_EQ(Play(m, c.events), c.expected) << c.what << ": " << Describe(Play(m, c.events));
  }
}

TEST(InputBindings, AControlHeldByTwoInputsIsReleasedByTheLast) {
  // W presses the gas. Up joins as a second holder and adds only its own key. Letting Up go leaves
  // one holder, so no Release comes until W goes too.
  ControlMapper m;
  EXPECT_EQ(Play(m, {{"W", true}, {"Up", true}}),
            (std::vector{KeyDown(Key::kW), Press("gasButton"), KeyDown(Key::kUp)}));
  EXPECT_EQ(Play(m, {{"Up", false}}), std::vector{KeyUp(Key::kUp)});
  EXPECT_EQ(Play(m, {{"W", false}}), (std::vector{KeyUp(Key::kW), Release("gasButton")}));
  // The back key from the keyboard and the pad is one key.
  EXPECT_EQ(Play(m, {{"Escape", true}, {"pad:start", true}, {"Escape", false}}),
            std::vector{KeyDown(Key::kEscape)});
  EXPECT_EQ(Play(m, {{"pad:start", false}}), std::vector{KeyUp(Key::kEscape)});
}

TEST(InputBindings, AxesPressPastTheDeadBandAndLetGoBelowIt) {
  ControlMapper m;
  // The values build on each other. From rest 0.45 does nothing and 0.6 presses; once pressed, 0.4
  // still holds, though it is below a value that could not press.
  EXPECT_EQ(m.Axis("pad:leftx", 0.45f), std::vector<ControlCommand>{});
  EXPECT_EQ(m.Axis("pad:leftx", 0.6f), std::vector{Press("rightButton")});
  EXPECT_EQ(m.Axis("pad:leftx", 0.4f), std::vector<ControlCommand>{}) << "no chatter near the edge";
  // Crossing straight to the other side gives both commands from one call, the new direction's
  // press before the old one's release.
  EXPECT_EQ(m.Axis("pad:leftx", -0.8f), (std::vector{Press("leftButton"), Release("rightButton")}));
  EXPECT_EQ(m.Axis("pad:leftx", 0.0f), std::vector{Release("leftButton")});
  // Triggers press earlier than sticks: 0.35 is enough here, while 0.45 was too little for the
  // stick. The hold lasts at 0.25 and ends at 0.1.
  EXPECT_EQ(m.Axis("pad:righttrigger", 0.35f), std::vector{Press("gasButton")});
  EXPECT_EQ(m.Axis("pad:righttrigger", 0.25f), std::vector<ControlCommand>{});
  EXPECT_EQ(m.Axis("pad:righttrigger", 0.1f), std::vector{Release("gasButton")});
  EXPECT_EQ(m.Axis("pad:lefttrigger", 1.0f), std::vector{Press("brakeButton")});
}

TEST(InputBindings, ReleaseAllLetsGoOfEverythingHeld) {
  ControlMapper m;
  // Left is pressed and let go again, so it must not appear among the releases.
  Play(m, {{"Up", true}, {"Left", true}, {"Left", false}});
  m.Axis("pad:lefttrigger", 1.0f);
  auto released = m.ReleaseAll();
  // Sorting by target keeps the test free of the order in which holds are dropped. The key command
  // has an empty target and so comes first.
  std::sort(released.begin(), released.end(), [](auto& a, auto& b) { return a.target < b.target; });
  EXPECT_EQ(released, (std::vector{KeyUp(Key::kUp), Release("brakeButton"), Release("gasButton")}));
  EXPECT_TRUE(m.ReleaseAll().empty());
  // The trigger counts as let go: pressing it again presses the brake again.
  EXPECT_EQ(m.Axis("pad:lefttrigger", 1.0f), std::vector{Press("brakeButton")});
}

TEST(InputBindingsFile, ListedActionsReplaceTheirKeysOthersKeepTheDefaults) {
  InputBindings b;
  std::string error;
  // A listed action loses all its default inputs and gets just the ones given; an empty list
  // leaves it with none.
  ASSERT_TRUE(b.Override(R"({"gasButton": ["I", "pad:a"], "back": []})", &error)) << error;
  ControlMapper m(b);
  EXPECT_EQ(Play(m, {{"I", true}, {"I", false}}),
            (std::vector{Press("gasButton"), Release("gasButton")}));
  // The game key does not come from the action's list, so W still sends it after losing the gas.
  EXPECT_EQ(Play(m, {{"W", true}}), std::vector{KeyDown(Key::kW)}) << "W no longer drives";
  // pad:a keeps its handbrake and now also drives.
  EXPECT_EQ(Play(m, {{"pad:a", true}}),
            (std::vector{Press("handbrakeButton"), Press("gasButton")}));
  // The pad's start button reaches the back key only through this action, whereas Escape is a game
  // key in its own right. Emptying the list silences the first and not the second.
  EXPECT_EQ(Play(m, {{"pad:start", true}}), std::vector<ControlCommand>{}) << "back unbound";
  EXPECT_EQ(Play(m, {{"Escape", true}}), std::vector{KeyDown(Key::kEscape)})
      << "the key itself still reaches the game";
  EXPECT_EQ(Play(m, {{"S", true}}), (std::vector{KeyDown(Key::kS), Press("brakeButton")}));
}

TEST(InputBindingsFile, ADamagedTextChangesNothing) {
  // Each text is paired with a piece of the message it must produce.
  const std::pair<const char*, const char*> damaged[] = {
      {"{\"gasButton\": [\"I\"", "not valid JSON"},
      {"[\"I\"]", "expected an object"},
      {R"({"turbo": ["T"]})", "unknown action 'turbo'"},
      {R"({"gasButton": "I"})", "expects a list"},
      {R"({"gasButton": ["I"], "brakeButton": [7]})", "expects a list"},
  };
  for (auto [text, why] : damaged) {
    InputBindings b;
    std::string error;
    EXPECT_FALSE(b.Override(text, &error)) << text;
    EXPECT_NE(error.find(why), std::string::npos) << text << " -> " << error;
    ControlMapper m(b);
    // This matters most for the last text, where gasButton is good and listed ahead of the bad
    // brakeButton: one bad entry must keep the good one from being applied.
    EXPECT_EQ(Play(m, {{"I", true}}), std::vector<ControlCommand>{}) << text << " half-applied";
    EXPECT_EQ(Play(m, {{"W", true}}), (std::vector{KeyDown(Key::kW), Press("gasButton")})) << text;
  }
}

TEST(InputNames, OnlyNamesTheWindowSendsAreKnown) {
  // Names are case-sensitive. A stick axis needs a sign for its direction, so "pad:leftx-" is
  // known and "pad:leftx" is not, although Axis() takes the bare name. A trigger has one direction
  // and takes no sign.
  for (const char* known : {"Up", "W", "G", "LeftShift", "RightShift", "Escape", "ACBack", "F5",
                            "Keypad+", "1", "-", "\xc3\x96", "pad:a", "pad:start", "pad:dpleft",
                            "pad:leftx-", "pad:righty+", "pad:righttrigger"})
    EXPECT_TRUE(KnownInputName(known)) << known;
  for (const char* unknown : {"", "Upp", "up", "w", "Left Shift", "Shift", "F99", "pad:z",
                              "pad:leftx", "pad:lefttrigger+", "pad:", "A B"})
    EXPECT_FALSE(KnownInputName(unknown)) << unknown;
  // The built-in table has to pass the same check as a user's file, so a misspelt default fails
  // here.
  for (const DefaultBinding& b : DefaultBindings())
    for (std::string_view input : b.inputs) EXPECT_TRUE(KnownInputName(input)) << input;
}

// Gives each test a directory of its own under the system's temporary one, and removes it
// afterwards. Process id and test name together keep test runs going on at the same time out of
// each other's files.
class KeyFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("parkshift-keys-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Opening a file for writing does not create directories, so Write depends on this one.
    std::filesystem::create_directories(dir_ / "parkshift");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& text) {
    std::string path = (dir_ / "parkshift" / "keys.json").string();
    // The stream is a temporary that closes at the end of the statement, so the text is complete
    // on disk before the path is returned.
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(KeyFileTest, PathFollowsXdgConfigHomeThenHome) {
  ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  // XDG_CONFIG_HOME is used as it stands, while HOME gets .config put in between.
  EXPECT_EQ(KeyBindingsPath(), (dir_ / "parkshift" / "keys.json").string());
  ::setenv("XDG_CONFIG_HOME", "", 1);
  ::setenv("HOME", "/home/player", 1);
  EXPECT_EQ(KeyBindingsPath(), "/home/player/.config/parkshift/keys.json");
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("HOME");
  EXPECT_EQ(KeyBindingsPath(), "");
}

TEST_F(KeyFileTest, AGoodFileIsUsedAMissingOneIsNoError) {
  // Capturing starts before the loads, so the check at the end covers both the good file and the
  // missing one.
  log::Capture logged;
  ControlMapper good(LoadInputBindings(Write(R"({"NOSButton": ["N"]})")));
  EXPECT_EQ(Play(good, {{"N", true}}), std::vector{Press("NOSButton")});
  ControlMapper missing(LoadInputBindings((dir_ / "none.json").string()));
  EXPECT_EQ(Play(missing, {{"Space", true}}),
            (std::vector{KeyDown(Key::kSpace), Press("handbrakeButton")}));
  EXPECT_TRUE(logged.lines().empty());
}

TEST_F(KeyFileTest, ADamagedFileIsLoggedOnceAndIgnored) {
  log::Capture logged;
  const std::string path = Write("{ not json");
  // The file is loaded twice and must fall back to the defaults both times, yet leave a single
  // line in the log.
  for (int i = 0; i < 2; ++i) {
    ControlMapper m(LoadInputBindings(path));
    EXPECT_EQ(Play(m, {{"Up", true}}), (std::vector{KeyDown(Key::kUp), Press("gasButton")}));
  }
  // Stops the test here if the count is wrong, since the next checks index the first line.
  ASSERT_EQ(logged.lines().size(), 1u);
  EXPECT_NE(logged.lines()[0].find(path), std::string::npos) << logged.lines()[0];
  EXPECT_NE(logged.lines()[0].find("default keys"), std::string::npos) << logged.lines()[0];
}

// A misspelt key leaves its action on the defaults rather than on nothing,
// says so once, and the file's other actions still apply.
TEST_F(KeyFileTest, AnUnknownKeyNameKeepsThatActionsDefaultsAndIsReportedOnce) {
  log::Capture logged;
  const std::string path = Write(R"({"gasButton": ["Upp", "I"], "NOSButton": ["N"]})");
  for (int i = 0; i < 2; ++i) {
    ControlMapper m(LoadInputBindings(path));
    EXPECT_EQ(Play(m, {{"Up", true}}), (std::vector{KeyDown(Key::kUp), Press("gasButton")}));
    // "I" is a valid name, but it shares a list with "Upp", and the list is refused as a whole.
    EXPECT_EQ(Play(m, {{"I", true}}), std::vector<ControlCommand>{}) << "not half-applied";
    EXPECT_EQ(Play(m, {{"N", true}}), std::vector{Press("NOSButton")});
    // NOSButton's list was accepted and replaced its defaults, so the shift key no longer boosts.
    EXPECT_EQ(Play(m, {{"RightShift", true}}), std::vector<ControlCommand>{});
  }
  ASSERT_EQ(logged.lines().size(), 1u);
  EXPECT_EQ(logged.lines()[0], path + ": 'gasButton': unknown key 'Upp'; keeping its default keys");
}

TEST_F(KeyFileTest, AFileTooLargeOrNestedTooDeepIsLoggedAndIgnored) {
  // Each text breaks one limit only. The first is valid JSON followed by 2 << 20 = 2097152 spaces,
  // twice the size allowed. The second is about 300000 bytes, well under that limit, so its depth
  // is what gets it refused.
  const std::pair<std::string, const char*> files[] = {
      {R"({"gasButton": ["I"]})" + std::string(2 << 20, ' '), "larger than 1048576 bytes"},
      {R"({"gasButton": )" + std::string(150000, '[') + std::string(150000, ']') + "}",
       "nested deeper than 16"},
  };
  for (const auto& [text, why] : files) {
    // A new capture for each file, so a message from the first cannot satisfy the check for the
    // second.
    log::Capture logged;
    const std::string path = Write(text);
    ControlMapper m(LoadInputBindings(path));
    EXPECT_EQ(Play(m, {{"W", true}}), (std::vector{KeyDown(Key::kW), Press("gasButton")})) << why;
    EXPECT_TRUE(logged.Contains(why)) << why;
  }
}

}  // namespace
}  // namespace ps
