/*
 * Checks how script text turns into a list of actions, and what comes back when it cannot. One
 * table pairs single lines with the Action expected from them, then sends Describe's text through
 * the parser again. A longer script pins down line numbers and order, and a last table pairs
 * broken scripts with the line and reason to report. The tests call the parser directly, so no
 * session or game has to start.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace ps::app {
namespace {

// Builds the expected action for a one-line script, which is why the line is fixed at 1. There is
// no parameter for the video length: a case that needs one sets seconds on the result.
Action Make(double time, Verb verb, std::string name = {}, std::string key = {},
            bool focused = false) {
  Action a;
  a.line = 1;
  a.time = time;
  a.verb = verb;
  a.name = std::move(name);
  a.key = key;
  a.focused = focused;
  return a;
}

struct GoodLine {
  std::string text;
  Action expected;
};

TEST(ScriptTest, ReadsEveryVerb) {
  const GoodLine cases[] = {
      {"at 2.0 click pauseBtn", Make(2, Verb::kClick, "pauseBtn")},
      {"at 0 press gasPedal", Make(0, Verb::kPress, "gasPedal")},
      {"at 3.5 release gasPedal", Make(3.5, Verb::kRelease, "gasPedal")},
      {"at 3 key Escape", Make(3, Verb::kKeyTap, "", "Escape")},
      {"at 3 key Up down", Make(3, Verb::kKeyDown, "", "Up")},
      {"at 3 key Up up", Make(3, Verb::kKeyUp, "", "Up")},
      // Keys the game leaves to the bindings: the drive gear, the other shift.
      {"at 3 key G", Make(3, Verb::kKeyTap, "", "G")},
      {"at 3 key RightShift down", Make(3, Verb::kKeyDown, "", "RightShift")},
      {"at 3 key F5", Make(3, Verb::kKeyTap, "", "F5")},
      {"at 3 key Keypad8 up", Make(3, Verb::kKeyUp, "", "Keypad8")},
      {"at 3 key 7", Make(3, Verb::kKeyTap, "", "7")},
      {"at 4 focus lost", Make(4, Verb::kFocus, "", "", false)},
      {"at 4 focus gained", Make(4, Verb::kFocus, "", "", true)},
      {"at 1 adpage interstitial", Make(1, Verb::kAdPage, "interstitial")},
      {"at 1 adpage banner", Make(1, Verb::kAdPage, "banner")},
      {"at 1 adpage nobanner", Make(1, Verb::kAdPage, "nobanner")},
      {"at 1 adpage video", Make(1, Verb::kAdPage, "video")},
      {"at 1 adpage rewarded 2.5",
       [] {
         Action a = Make(1, Verb::kAdPage, "rewarded");
         // The length goes in as 2.5f, a value a float holds exactly, so comparing it with the
         // parsed number needs no tolerance.
         a.seconds = 2.5f;
         return a;
       }()},
      {"at 9 quit", Make(9, Verb::kQuit)},
      {"  at\t1e1   quit  ", Make(10, Verb::kQuit)},
      {"at 1 click \"Main Camera\"", Make(1, Verb::kClick, "Main Camera")},
      {"at 1 quit\r", Make(1, Verb::kQuit)},
      // Saved with a byte-order mark.
      {"\xEF\xBB\xBF"
       "at 1 quit",
       Make(1, Verb::kQuit)},
      // As long as a line may be, written again as the trace shows it.
      {"at 1.000000 click " + std::string(kMaxScriptLineBytes - 18, 'b'),
       Make(1, Verb::kClick, std::string(kMaxScriptLineBytes - 18, 'b'))},
  };
  // The longest case is sized for the second pass: "at 1.000000 click " is 18 bytes, so a name of
  // kMaxScriptLineBytes - 18 fills the line exactly to the limit.
  for (const auto& c : cases) {
    ParsedScript s = ParseScript(c.text);
    // The message reads s.error only when the assertion fails, which is just when there is an
    // error to read.
    ASSERT_FALSE(s.error) << c.text << ": " << s.error->reason;
    // Must stop the test here on a wrong count, since the next check indexes the first action.
    ASSERT_EQ(s.actions.size(), 1u) << c.text;
    EXPECT_EQ(s.actions[0], c.expected) << c.text;

    // What the trace shows of an action reads back as the same action.
    Action again = ParseScript("at " + std::to_string(c.expected.time) + " " + Describe(c.expected))
                       .actions.at(0);
    // std::to_string writes six decimals, so a finer time would come back rounded. Setting it
    // equal leaves the comparison to the parts that Describe wrote.
    again.time = c.expected.time;
    EXPECT_EQ(again, c.expected) << Describe(c.expected);
  }
}

TEST(ScriptTest, SkipsCommentsAndBlanksAndKeepsFileOrder) {
  ParsedScript s = ParseScript(
      "# warm up\n"
      "\n"
      "at 0 key Up down\n"
      "   # indented comment\n"
      "at 1 click b\n"
      "at 1 click a\n"
      "\t\n"
      "at 2 quit");
  ASSERT_FALSE(s.error) << s.error->reason;
  ASSERT_EQ(s.actions.size(), 4u);
  EXPECT_EQ(s.actions[0].line, 3);
  // Both clicks are at 1 s, and b stays ahead of a because it comes first in the text. Equal times
  // are not sorted by name.
  EXPECT_EQ(s.actions[1].name, "b");
  EXPECT_EQ(s.actions[1].line, 5);
  EXPECT_EQ(s.actions[2].name, "a");
  EXPECT_EQ(s.actions[3].line, 8);
  EXPECT_TRUE(ParseScript("").actions.empty());
}

struct BadScript {
  std::string text;
  int line;
  std::string reason;
};

TEST(ScriptTest, BadLinesStopWithLineAndReason) {
  const BadScript cases[] = {
      {"at 1 jump", 1, "unknown action 'jump'"},
      {"at soon quit", 1, "bad time 'soon'"},
      {"at -1 quit", 1, "bad time '-1'"},
      {"at nan quit", 1, "bad time 'nan'"},
      {"at 1.5s quit", 1, "bad time '1.5s'"},
      {"at", 1, "missing time after 'at'"},
      {"at 1", 1, "missing action after the time"},
      {"click pauseBtn", 1, "expected 'at TIME ACTION'"},
      {"at 1 click", 1, "click needs an object name"},
      {"at 1 press", 1, "press needs an object name"},
      {"at 1 release \"\"", 1, "release needs an object name"},
      {"at 1 key", 1, "key needs a key name"},
      {"at 1 key Enter", 1, "unknown key 'Enter'"},
      {"at 1 key g", 1, "unknown key 'g'"},
      {"at 1 key F25", 1, "unknown key 'F25'"},
      {"at 1 key F05", 1, "unknown key 'F05'"},
      {"at 1 key Keypad10", 1, "unknown key 'Keypad10'"},
      {"at 1 key pad:a", 1, "unknown key 'pad:a'"},
      // Only at the very start; elsewhere it is a stray character.
      {"at 1 quit\n\xEF\xBB\xBF"
       "at 2 quit",
       2, "expected 'at TIME ACTION'"},
      {"at 1 quit\nat 2 click " + std::string(kMaxScriptLineBytes, 'b'), 2,
       "line longer than 4096 bytes"},
      {"# " + std::string(kMaxScriptBytes, '#'), 0, "larger than 1048576 bytes"},
      {"at 1 key Up sideways", 1, "key state must be 'down' or 'up', not 'sideways'"},
      {"at 1 focus", 1, "focus needs 'lost' or 'gained'"},
      {"at 1 focus away", 1, "focus needs 'lost' or 'gained', not 'away'"},
      {"at 1 adpage", 1, "adpage needs interstitial, video, rewarded, banner or nobanner"},
      {"at 1 adpage popup", 1, "adpage needs interstitial"},
      {"at 1 adpage video 0", 1, "bad video length '0'"},
      {"at 1 adpage rewarded 601", 1, "bad video length '601'"},
      {"at 1 adpage interstitial 5", 1, "unexpected '5' after the action"},
      {"at 1 quit now", 1, "unexpected 'now' after the action"},
      {"at 1 click a b", 1, "unexpected 'b' after the action"},
      {"at 1 key Up down now", 1, "unexpected 'now' after the action"},
      {"at 1 click \"Main Camera", 1, "unterminated quote"},
      {"at 1 click \"a\"b", 1, "expected a space after the closing quote"},
      {"# start\nat 2 quit\n\nat 1.5 quit", 4, "time 1.5 is before the previous action's 2"},
      {"at 1 quit\r\nat 2 bogus\r\nat 0 quit", 2, "unknown action 'bogus'"},
  };
  for (const auto& c : cases) {
    ParsedScript s = ParseScript(c.text);
    ASSERT_TRUE(s.error) << c.text;
    EXPECT_EQ(s.error->line, c.line) << c.text;
    EXPECT_NE(s.error->reason.find(c.reason), std::string::npos)
        << c.text << ": got \"" << s.error->reason << "\", want \"" << c.reason << "\"";
    // Good lines before the bad one are dropped too: "at 1 quit" followed by an overlong line
    // leaves no actions, so a caller cannot play half a script.
    EXPECT_TRUE(s.actions.empty()) << c.text;
  }
}

}  // namespace
}  // namespace ps::app
