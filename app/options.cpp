/*
 * Parses the command line from one table. Flags holds each flag's spelling, value name, help text
 * and a small function that checks and stores the value; ParseOptions looks flags up there and
 * Usage prints the same table, so a new entry shows up in both. Parsing stops at the first mistake
 * and leaves its message in error. Rules that tie flags to each other wait for CheckWindowFlags,
 * which runs once the whole line is read, so the order of flags does not matter to them.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

#include "scenes/placeholder_world.h"

namespace ps::app {
namespace {

// Whole-string numbers only: "12x" or " 12" are mistakes, not 12.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars skips no blanks, takes no leading '+' and ignores the locale. It stops at the first
  // character that does not fit, so for "12x" ptr rests on the x and is not end; a number too
  // large for T comes back as an error in ec.
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

using Apply = std::function<std::string(Options&, const std::string&)>;

// One row of the table. value does double duty: it is the placeholder shown in the help and, when
// empty, the sign that the next argument is not this flag's.
struct Flag {
  std::string_view name;
  std::string_view value;  // empty: the flag takes no value
  std::string_view help;
  // Returns an empty string once the value is stored, or else the rest of a sentence: ParseOptions
  // puts the flag's name in front, as in "--fps-cap expects a whole number from 1 up, not '0'".
  Apply apply;
};

// into is written only when the value is good; a refused one leaves it as it was.
std::string NeedPositive(std::optional<int>& into, const std::string& value) {
  auto n = ParseNumber<int>(value);
  if (!n || *n < 1) return "expects a whole number from 1 up, not '" + value + "'";
  into = *n;
  return {};
}

// The game would quietly play another level or vehicle than the one asked
// for, and the trace would name the one asked for.
std::string NeedUpTo(std::optional<int>& into, const std::string& value, int most,
                     const char* what) {
  if (std::string why = NeedPositive(into, value); !why.empty()) return why;
  if (*into <= most) return {};
  // NeedPositive has stored the number by now, so one that is too large must be taken out again: 3
  // with most at 2 leaves into empty.
  into.reset();
  return "expects " + std::string(what) + " from 1 to " + std::to_string(most) + ", not '" + value +
         "'";
}

// Built on the first call and kept until the program ends, which lets FindFlag hand out pointers
// into it. --help must stay the first entry, because FindFlag answers "-h" with front().
const std::vector<Flag>& Flags() {
  static const std::vector<Flag> flags = {
      {"--help", "", "print this help and exit",
       [](Options& o, const std::string&) {
         o.help = true;
         return std::string();
       }},
      {"--headless", "", "no window and no audio; frames of 1/60 s run as fast as they can",
       [](Options& o, const std::string&) {
         o.headless = true;
         return std::string();
       }},
      {"--prefs", "PATH", "the progress database (default: the per-user store)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expects a path");
         o.prefsPath = v;
         return std::string();
       }},
      {"--settings", "FILE",
       "the built-in settings (addresses, ad and service ids) instead of content/settings.json",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expects a file");
         o.settingsPath = v;
         return std::string();
       }},
      {"--ad-profile", "FILE",
       "how the test ad networks behave (fill, load time, reward, close; content/ads/ has "
       "some); a bad file leaves the defaults: every ad fills after a short load",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expects a file");
         o.adProfilePath = v;
         return std::string();
       }},
      {"--device-os", "TEXT",
       "the operating-system description the ad controller's device test reads (default: "
       "this machine's)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expects a description");
         o.deviceOs = v;
         return std::string();
       }},
      {"--app-version", "TEXT",
       "the application version the ad configuration's version rule compares (default: the "
       "project's)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expects a version");
         o.appVersion = v;
         return std::string();
       }},
      {"--player-name", "NAME",
       "the name the sign-in dialog offers (default: this computer's user name)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expects a name");
         o.playerName = v;
         return std::string();
       }},
      {"--seed", "N", "seed of the random source, 0 and up (default: 1)",
       [](Options& o, const std::string& v) {
         // The unsigned type makes from_chars refuse a minus sign, so "-1" is an error and does
         // not wrap to a huge seed.
         auto n = ParseNumber<std::uint64_t>(v);
         if (!n) return "expects a whole number from 0 up, not '" + v + "'";
         o.seed = *n;
         return std::string();
       }},
      {"--script", "FILE", "play the actions in FILE (see docs/SCRIPTING.md)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expects a file");
         o.scriptPath = v;
         return std::string();
       }},
      {"--trace", "FILE", "write the event trace to FILE, one JSON object a line ('-': stdout)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expects a file or '-'");
         o.tracePath = v;
         return std::string();
       }},
      {"--quit-after", "SECONDS", "end the run after that many seconds of unscaled time",
       [](Options& o, const std::string& v) {
         auto n = ParseNumber<double>(v);
         // from_chars accepts "inf" and "nan" for a double, and neither is below 0, so isfinite is
         // what refuses them.
         if (!n || !std::isfinite(*n) || *n < 0)
           return "expects a number of seconds, 0 and up, not '" + v + "'";
         o.quitAfter = *n;
         return std::string();
       }},
      {"--scene", "NAME", "start in that scene instead of the first one (Splash)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expects a scene name");
         o.scene = v;
         return std::string();
       }},
      {"--level", "N", "store N as the chosen level before the first scene",
       [](Options& o, const std::string& v) {
         return NeedUpTo(o.level, v, kLevelCount, "a level");
       }},
      {"--family", "F",
       "store F as the chosen vehicle family (1 rally, 2 retro) before the first scene",
       [](Options& o, const std::string& v) { return NeedUpTo(o.family, v, 2, "a family"); }},
      {"--vehicle", "K", "store K as the chosen vehicle before the first scene",
       [](Options& o, const std::string& v) {
         // --family may come later on the line, so this allows the larger of the two counts.
         // CheckWindowFlags holds the vehicle to kRetroCount when the family turns out to be 2.
         return NeedUpTo(o.vehicle, v, std::max(kRallyCount, kRetroCount), "a vehicle");
       }},
      {"--fps-cap", "N", "draw at most N frames a second (default: the display's rate)",
       [](Options& o, const std::string& v) { return NeedPositive(o.fpsCap, v); }},
      {"--screenshot", "FILE",
       "write the frame at --at SECONDS to FILE as a PNG, then end the run (only that frame "
       "and the five before it are drawn)",
       [](Options& o, const std::string& v) {
         if (v.empty()) return std::string("expects a file");
         o.screenshotPath = v;
         return std::string();
       }},
      {"--at", "SECONDS", "the unscaled time of the --screenshot frame (default: 0)",
       [](Options& o, const std::string& v) {
         auto n = ParseNumber<double>(v);
         if (!n || !std::isfinite(*n) || *n < 0)
           return "expects a number of seconds, 0 and up, not '" + v + "'";
         o.screenshotAt = *n;
         return std::string();
       }},
      {"--autoplay", "", "the autopilot plays --level with --family/--vehicle; prints how it ended",
       [](Options& o, const std::string&) {
         o.autoplay = true;
         return std::string();
       }},
      {"--bench", "", "headless: autopilot runs of every level with a route; prints key: value",
       [](Options& o, const std::string&) {
         o.bench = true;
         return std::string();
       }},
      {"--bench-frames", "N", "draw N frames (of InGame unless --scene) and print their timings",
       [](Options& o, const std::string& v) { return NeedPositive(o.benchFrames, v); }},
  };
  return flags;
}

const Flag* FindFlag(std::string_view name) {
  for (const Flag& f : Flags())
    if (f.name == name) return &f;
  if (name == "-h") return &Flags().front();
  return nullptr;
}

// Flags that only make sense together, or only with a window.
ParsedOptions CheckWindowFlags(ParsedOptions out) {
  // The first rule broken gives the message and the rest are not tried: "--bench --autoplay"
  // without --headless is told about --headless, not about the pair.
  const Options& o = out.options;
  if (o.screenshotAt && o.screenshotPath.empty()) {
    out.error = "--at needs --screenshot FILE";
  } else if (o.headless && (!o.screenshotPath.empty() || o.benchFrames || o.fpsCap)) {
    const char* flag = !o.screenshotPath.empty() ? "--screenshot"
                       : o.benchFrames           ? "--bench-frames"
                                                 : "--fps-cap";
    out.error = std::string(flag) + " needs the window; leave out --headless";
  } else if (o.benchFrames && !o.screenshotPath.empty()) {
    out.error = "--bench-frames and --screenshot do not go together";
  } else if (o.bench && !o.headless) {
    out.error = "--bench needs --headless";
  } else if (o.bench && o.autoplay) {
    out.error = "--bench and --autoplay do not go together";
  } else if (o.vehicle && o.family == 2 && *o.vehicle > kRetroCount) {
    out.error = "--vehicle expects a retro vehicle (--family 2) from 1 to " +
                std::to_string(kRetroCount) + ", not '" + std::to_string(*o.vehicle) + "'";
  } else if (o.autoplay && !o.level) {
    out.error = "--autoplay needs --level N";
  } else if ((o.autoplay || o.bench) && !o.scriptPath.empty()) {
    out.error = "--script does not go with the autopilot";
  } else if (o.benchFrames && o.scene.empty()) {
    // Not a mistake but a default, placed last so that it is set only on a line that passed the
    // checks above; a scene named with --scene stays.
    out.options.scene = "InGame";
  }
  return out;
}

}  // namespace

// A flag given twice takes its last value: "--seed 1 --seed 2" runs with 2. On a mistake the
// options read so far stay in the result, so callers look at ok() before using them.
ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string_view name = arg;
    std::optional<std::string> inlineValue;
    // Splits at the first '=', so "--script=a=b" means the file "a=b". This form also takes a
    // value that starts with two dashes, which the two-argument form refuses.
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      name = std::string_view(arg).substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const Flag* flag = FindFlag(name);
    if (!flag) {
      out.error = arg.starts_with("-") ? "unknown flag '" + std::string(name) + "'"
                                       : "unexpected argument '" + arg + "'";
      return out;
    }
    std::string value;
    if (flag->value.empty()) {
      // Ignoring the value would let "--headless=0" switch headless on, so it is an error.
      if (inlineValue) {
        out.error = std::string(flag->name) + " takes no value";
        return out;
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else {
      // A following flag is a forgotten value, not a file named "--x".
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        out.error = std::string(flag->name) + " needs a value (" + std::string(flag->value) + ")";
        return out;
      }
      // Moves past the value so the loop does not read it as a flag. A single dash gets this far:
      // "--trace -" works, and "--seed -5" reaches the seed's own check and its message.
      value = args[++i];
    }
    if (std::string why = flag->apply(out.options, value); !why.empty()) {
      out.error = std::string(flag->name) + " " + why;
      return out;
    }
  }
  return CheckWindowFlags(std::move(out));
}

std::string Usage() {
  std::string text =
      "usage: parkshift [flags]\n"
      "\n"
      "flags:\n";
  for (const Flag& f : Flags()) {
    std::string left = "  " + std::string(f.name);
    if (!f.value.empty()) left += " " + std::string(f.value);
    // Help texts line up at column 24: two blanks and "--seed N" make 10 characters and get 14
    // more blanks. A left part of 24 or more still keeps two blanks before its help.
    if (left.size() < 24)
      left.resize(24, ' ');
    else
      left += "  ";
    text += left + std::string(f.help) + "\n";
  }
  text +=
      "\n"
      "exit codes: 0 the run ended; 1 it stopped part-way (the trace or the screenshot could\n"
      "            not be written);\n"
      "            2 bad flags, script, scene or trace file; 3 no display for the window\n"
      "            (run under xvfb-run -a, or use --headless)\n"
      "script and trace formats: docs/SCRIPTING.md\n";
  return text;
}

}  // namespace ps::app
