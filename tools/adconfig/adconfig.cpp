/*
 * Prints one ad configuration record as JSON, followed by warnings. Run reads the arguments, loads
 * the record from a file or standard input under a size cap and has AdsData parse it. The parsed
 * data goes to the JSON output, with a preview if asked for, while the raw text goes to the lint.
 * Bad arguments and unreadable input return before any JSON is written.
 */
#include "tools/adconfig/adconfig.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>

#include "ads/ads_data.h"
#include "tools/adconfig/config_json.h"
#include "tools/adconfig/config_lint.h"
#include "tools/adconfig/config_preview.h"

namespace ps::adconfig {
namespace {

constexpr const char* kUsage =
    "usage: adconfig [--app-version V] [--preview S,S,...] FILE|-\n"
    "  prints the ad configuration record in FILE ('-': standard input) as the game\n"
    "  parses it, as one JSON object, then warnings on standard error.\n"
    "  --app-version V  the build version the version rule is applied to (IsAdsdisable);\n"
    "                   default: " PARKSHIFT_VERSION
    "\n"
    "  --preview S,...  adds \"preview\": for each page, what a request S seconds after\n"
    "                   start would show under the intervals (each page on its own)\n"
    "exit codes: 0 no warnings; 1 warnings; 2 bad arguments or an unreadable file\n";

// At most one byte past the cap, so a long stream is not read whole.
std::optional<std::string> ReadCapped(std::istream& in, std::string& why) {
  // The extra byte tells a record of exactly the cap, 65536 bytes, from a longer one: reading
  // 65537 means too large.
  std::string text(kMaxRecordBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A record shorter than the buffer ends in eof and fail, which is normal here. Only bad means a
  // real read error.
  if (in.bad()) {
    why = "cannot be read";
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxRecordBytes) {
    why = "larger than the " + std::to_string(kMaxRecordBytes) + " bytes the game accepts";
    return std::nullopt;
  }
  return text;
}

// "30,61.5,120": ascending seconds from 0 up.
std::optional<std::vector<float>> ParseSeconds(const std::string& text) {
  std::vector<float> out;
  for (std::string_view piece : ads_record::Split(text, ',')) {
    // strtof needs a terminating zero, which a string_view does not promise.
    const std::string s(piece);
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    // One faulty piece refuses the whole list: empty, trailing characters, not finite, negative or
    // lower than the one before. Equal neighbours pass, so 30,30 is accepted and 30,20 is not.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v) || v < 0 ||
        (!out.empty() && v < out.back()))
      return std::nullopt;
    out.push_back(v);
  }
  return out;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  std::string path, version = PARKSHIFT_VERSION;
  bool havePath = false;
  std::optional<std::vector<float>> preview;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      out << kUsage;
      return kClean;
    }
    if (a == "--app-version") {
      if (i + 1 >= args.size()) {
        err << "adconfig: --app-version needs a value\n" << kUsage;
        return kUnreadable;
      }
      version = args[++i];
    } else if (a == "--preview") {
      // The bounds check must come first, because ++i steps onto the value.
      if (i + 1 >= args.size() || !(preview = ParseSeconds(args[++i]))) {
        err << "adconfig: --preview needs ascending seconds, 0 and up, such as 30,61,120\n";
        return kUnreadable;
      }
    } else if (a.starts_with("--app-version=")) {
      // sizeof counts the terminating zero, so one less is the prefix length, 14.
      version = a.substr(sizeof "--app-version=" - 1);
    } else if (a != "-" && a.starts_with("-")) {
      err << "adconfig: unknown flag '" << a << "'\n" << kUsage;
      return kUnreadable;
    } else if (havePath) {
      err << "adconfig: one record at a time\n" << kUsage;
      return kUnreadable;
    } else {
      path = a;
      havePath = true;
    }
  }
  if (!havePath) {
    err << kUsage;
    return kUnreadable;
  }

  std::string why;
  std::optional<std::string> record;
  if (path == "-") {
    record = ReadCapped(in, why);
  } else {
    // Binary mode keeps line ends as they are, so the cap counts the file's real bytes.
    std::ifstream file(path, std::ios::binary);
    if (file)
      record = ReadCapped(file, why);
    else
      why = "cannot be read";
  }
  if (!record) {
    err << "adconfig: " << path << ": " << why << "\n";
    return kUnreadable;
  }

  AdsData data;
  const bool disabled = data.Parse(*record, version);
  nlohmann::ordered_json json = ToJson(data, disabled);
  if (preview) json["preview"] = Preview(data, disabled, *preview);
  // Text that is not valid UTF-8 is printed with replacement characters; the default handler would
  // throw.
  out << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  // Warnings affect only the exit code, as the JSON is already out.
  const std::vector<std::string> warnings = Lint(*record);
  for (const std::string& w : warnings) err << "adconfig: warning: " << w << "\n";
  return warnings.empty() ? kClean : kWarnings;
}

}  // namespace ps::adconfig
