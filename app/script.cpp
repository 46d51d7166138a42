/*
 * Turns script text into a list of timed actions, and an action back into words. ParseScript cuts
 * the text into lines; for each, Tokenize makes the words, ParseTime reads the time and
 * ParseAction fills an Action from the rest. The first fault ends the parse, and the result then
 * carries a line number and a reason but no actions. ReadTextFile stands apart from the parser and
 * returns a file's text under a size cap. Faults come back as text for the caller to show; nothing
 * here prints or logs.
 */
#include "app/script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/input.h"
#include "platform/desktop/input_names.h"

namespace ps::app {
namespace {

struct Token {
  std::string text;
  // Only the leading "at" is checked against this; a quoted verb or time reads like a bare one.
  bool quoted = false;
};

// Words split on blanks; a name with spaces in it ("Main Camera") is
// written in double quotes.
std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < line.size()) {
    if (blank(line[i])) {
      ++i;
      continue;
    }
    Token t;
    // A quote opens a quoted word only at the word's start; inside a bare word it is an ordinary
    // character. There are no escapes, so a quoted word cannot hold a quote.
    if (line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "unterminated quote";
        return std::nullopt;
      }
      // For `click "Main Camera"` i is 6 and close is 18, so 18 - 6 - 1 = 11 characters are taken,
      // without the quotes.
      t.text = std::string(line.substr(i + 1, close - i - 1));
      t.quoted = true;
      i = close + 1;
      if (i < line.size() && !blank(line[i])) {
        error = "expected a space after the closing quote";
        return std::nullopt;
      }
    } else {
      std::size_t end = i;
      while (end < line.size() && !blank(line[end])) ++end;
      t.text = std::string(line.substr(i, end - i));
      i = end;
    }
    tokens.push_back(std::move(t));
  }
  return tokens;
}

// from_chars ignores the locale and stops at the first character that does not fit, so "1.5s"
// leaves ptr short of end and is refused. It does accept "inf" and "nan", hence the isfinite test.
std::optional<double> ParseTime(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Reads one action from the words after "at TIME"; an empty string is success.
std::string ParseAction(const std::vector<Token>& words, Action& a) {
  if (words.empty()) return "missing action after the time";
  const std::string& verb = words[0].text;
  // Counts the words the action has taken. Whatever is left over is an error at the end: "quit
  // now" uses 1 of 2 words, so 'now' is reported.
  std::size_t used = 1;
  if (verb == "click" || verb == "press" || verb == "release") {
    a.verb = verb == "click" ? Verb::kClick : verb == "press" ? Verb::kPress : Verb::kRelease;
    if (words.size() < 2 || words[1].text.empty()) return verb + " needs an object name";
    a.name = words[1].text;
    used = 2;
  } else if (verb == "key") {
    if (words.size() < 2) return "key needs a key name";
    // Checked while parsing, so a misspelt key stops the script before any of it is played.
    if (!KnownKeyName(words[1].text)) return "unknown key " + Quote(words[1].text);
    a.key = words[1].text;
    a.verb = Verb::kKeyTap;
    used = 2;
    if (words.size() >= 3) {
      const std::string& state = words[2].text;
      if (state == "down")
        a.verb = Verb::kKeyDown;
      else if (state == "up")
        a.verb = Verb::kKeyUp;
      else
        return "key state must be 'down' or 'up', not " + Quote(state);
      used = 3;
    }
  } else if (verb == "focus") {
    if (words.size() < 2) return "focus needs 'lost' or 'gained'";
    const std::string& state = words[1].text;
    if (state != "lost" && state != "gained")
      return "focus needs 'lost' or 'gained', not " + Quote(state);
    a.verb = Verb::kFocus;
    a.focused = state == "gained";
    used = 2;
  } else if (verb == "adpage") {
    static constexpr std::string_view kKinds[] = {"interstitial", "video", "rewarded", "banner",
                                                  "nobanner"};
    if (words.size() < 2 ||
        std::find(std::begin(kKinds), std::end(kKinds), words[1].text) == std::end(kKinds))
      return "adpage needs interstitial, video, rewarded, banner or nobanner";
    a.verb = Verb::kAdPage;
    a.name = words[1].text;
    used = 2;
    // Only these two kinds take a length. In "adpage banner 5" the 5 stays unused and is refused
    // below as an unexpected word.
    if (words.size() >= 3 && (a.name == "video" || a.name == "rewarded")) {
      auto seconds = ParseTime(words[2].text);
      // Zero is refused because a stored 0 means that no length was given.
      if (!seconds || *seconds <= 0 || *seconds > 600)
        return "bad video length " + Quote(words[2].text) + " (seconds, above 0, at most 600)";
      a.seconds = static_cast<float>(*seconds);
      used = 3;
    }
  } else if (verb == "quit") {
    a.verb = Verb::kQuit;
  } else {
    return "unknown action " + Quote(verb);
  }
  if (words.size() > used) return "unexpected " + Quote(words[used].text) + " after the action";
  return {};
}

// Default stream format: at most six significant digits and no trailing zeros, so 2.50 gives
// "2.5".
std::string FormatTime(double t) {
  std::ostringstream s;
  s << t;
  return s.str();
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
  ParsedScript out;
  int lineNo = 0;
  // Reads lineNo when called, so a failure before the first line reports 0, the script as a whole.
  // Clearing the actions keeps a caller from playing half a script.
  auto fail = [&](std::string reason) {
    out.actions.clear();
    out.error = ScriptError{lineNo, std::move(reason)};
    return out;
  };
  if (text.size() > kMaxScriptBytes)
    return fail("larger than " + std::to_string(kMaxScriptBytes) +
                " bytes, the most a script may hold");
  // Some editors start UTF-8 files with a byte-order mark.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());

  double lastTime = 0;
  std::size_t pos = 0;
  // pos may equal the size: text ending in a newline gives one more, empty line. The last line
  // sets pos one past the size, which ends the loop.
  while (pos <= text.size()) {
    std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // Measured before a '\r' is dropped, and on comment lines too.
    if (line.size() > kMaxScriptLineBytes)
      return fail("line longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // written on Windows

    std::size_t first = line.find_first_not_of(" \t");
    // Skipped lines are already counted, so reported numbers match the file. What gets past here
    // has a non-blank character, so words[0] exists below. A '#' later in a line starts no
    // comment.
    if (first == std::string_view::npos || line[first] == '#') continue;

    std::string error;
    auto tokens = Tokenize(line, error);
    if (!tokens) return fail(error);
    auto& words = *tokens;
    if (words[0].text != "at" || words[0].quoted) return fail("expected 'at TIME ACTION'");
    if (words.size() < 2) return fail("missing time after 'at'");
    auto time = ParseTime(words[1].text);
    if (!time) return fail("bad time " + Quote(words[1].text) + " (seconds, 0 and up)");
    // Equal times are allowed and play in file order. The player stops at the first action not yet
    // due, so a time going backwards would hold up the actions behind it.
    if (*time < lastTime)
      return fail("time " + FormatTime(*time) + " is before the previous action's " +
                  FormatTime(lastTime));

    Action a;
    a.line = lineNo;
    a.time = *time;
    if (std::string why = ParseAction({words.begin() + 2, words.end()}, a); !why.empty())
      return fail(why);
    lastTime = *time;
    out.actions.push_back(std::move(a));
  }
  return out;
}

std::string Describe(const Action& a) {
  // Puts back the quotes around a name with blanks, so that it would read as one word again.
  auto name = [](const std::string& n) {
    return n.find_first_of(" \t") == std::string::npos ? n : "\"" + n + "\"";
  };
  switch (a.verb) {
    case Verb::kClick:
      return "click " + name(a.name);
    case Verb::kPress:
      return "press " + name(a.name);
    case Verb::kRelease:
      return "release " + name(a.name);
    case Verb::kKeyTap:
      return "key " + a.key;
    case Verb::kKeyDown:
      return "key " + a.key + " down";
    case Verb::kKeyUp:
      return "key " + a.key + " up";
    case Verb::kFocus:
      return a.focused ? "focus gained" : "focus lost";
    case Verb::kAdPage:
      return "adpage " + a.name + (a.seconds > 0 ? " " + FormatTime(a.seconds) : "");
    case Verb::kQuit:
      return "quit";
  }
  return {};
}

std::optional<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes,
                                        std::string& error) {
  std::error_code ec;
  // With an error code given this does not throw; a missing path is simply no folder, and the open
  // below reports it.
  if (std::filesystem::is_directory(path, ec)) {  // opens, but reads nothing
    error = "it is a folder";
    return std::nullopt;
  }
  // Cleared so that an older failure is not reported as this one. The stream need not set errno,
  // hence the general message as a fallback.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = errno != 0 ? std::strerror(errno) : "cannot open it";
    return std::nullopt;
  }
  // One byte past the cap tells a full file from one that goes on (a
  // device such as /dev/zero never ends).
  std::string text;
  char chunk[64 * 1024];
  while (text.size() <= maxBytes && in) {
    // With a cap of 1048576, sixteen full chunks reach it exactly; the next turn then asks for
    // just 1 byte, which tells whether the file goes on.
    const std::size_t want = std::min(sizeof chunk, maxBytes + 1 - text.size());
    in.read(chunk, static_cast<std::streamsize>(want));
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  // Reaching the end sets the fail bit as well, so only bad() marks a real read error.
  if (in.bad()) {
    error = "a read failed";
    return std::nullopt;
  }
  if (text.size() > maxBytes) {
    error = "larger than " + std::to_string(maxBytes) + " bytes, the most a script may hold";
    return std::nullopt;
  }
  return text;
}

}  // namespace ps::app
