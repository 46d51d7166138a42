#include "tools/adconfig/adconfig.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "ads/ads_data.h"
#include "tools/adconfig/config_json.h"
#include "tools/adconfig/config_lint.h"

namespace ps::adconfig {
namespace {

constexpr const char* kUsage =
    "usage: adconfig [--app-version V] FILE|-\n"
    "  prints the ad configuration record in FILE ('-': standard input) as the game\n"
    "  parses it, as one JSON object, then warnings on standard error.\n"
    "  --app-version V  the build version the version rule is applied to (IsAdsdisable);\n"
    "                   default: " PARKSHIFT_VERSION
    "\n"
    "exit codes: 0 no warnings; 1 warnings; 2 bad arguments or an unreadable file\n";

// At most one byte past the cap, so a long stream is not read whole.
std::optional<std::string> ReadCapped(std::istream& in, std::string& why) {
  std::string text(kMaxRecordBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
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

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err) {
  std::string path, version = PARKSHIFT_VERSION;
  bool havePath = false;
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
    } else if (a.starts_with("--app-version=")) {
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
  out << ToJson(data, disabled).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
      << "\n";
  const std::vector<std::string> warnings = Lint(*record);
  for (const std::string& w : warnings) err << "adconfig: warning: " << w << "\n";
  return warnings.empty() ? kClean : kWarnings;
}

}  // namespace ps::adconfig
