/*
 * Turns a JSON settings text into an AdProfile laid over the defaults. Each level is read by
 * Reader::Object from a table of member names and the functions that store them, so a nested
 * object is a function calling Object again. The steps share one error string: the first failure
 * fills it, stops the reading and makes ParseAdProfile return plain defaults, never a half-read
 * mix. LoadAdProfile adds the file and the log line.
 */
#include "platform/adsim/ad_profile.h"

#include <functional>
#include <map>

#include "core/json_read.h"
#include "core/log.h"

namespace ps {
namespace {

using nlohmann::json;

constexpr json_read::Range kChance{0, 1};
// The upper end equals PageHost's longest video, so a length accepted here is not cut there.
constexpr json_read::Range kSeconds{0, 600};

// Reads one object's members by name; a member it does not know, or one
// of the wrong kind, is the file's error, named by its path.
class Reader {
 public:
  // `error` must be empty at the start, since any text in it counts as a failure; it belongs to
  // the caller and must outlive the reader.
  explicit Reader(std::string* error) : error_(error) {}
  bool failed() const { return !error_->empty(); }

  void Object(
      const json& v, const std::string& at,
      const std::map<std::string, std::function<void(const json&, const std::string&)>>& members) {
    if (failed()) return;
    if (!v.is_object()) return Fail(at, "expected an object");
    // The file's members drive the loop, so one left out keeps its default and `{}` is a valid
    // object.
    for (const auto& [key, value] : v.items()) {
      const auto m = members.find(key);
      if (m == members.end()) return Fail(at + "." + key, "not a known setting");
      m->second(value, at + "." + key);
      if (failed()) return;
    }
  }
  // `out` is written only when the value is accepted, so a failure leaves it as it was.
  void Float(const json& v, const std::string& at, json_read::Range r, float& out) {
    std::string why;
    if (auto f = json_read::Float(v, r, &why))
      out = *f;
    else
      Fail(at, why);
  }
  void Bool(const json& v, const std::string& at, bool& out) {
    if (v.is_boolean())
      out = v.get<bool>();
    else
      Fail(at, "expected true or false");
  }
  void Text(const json& v, const std::string& at, std::string& out) {
    if (v.is_string())
      out = v.get<std::string>();
    else
      Fail(at, "expected a text");
  }
  // The first error wins. Paths grow as ".admob" + ".banner" + ".fill", so the leading dot is cut
  // to give "admob.banner.fill: ...". The root's path is empty and gives the reason alone.
  void Fail(const std::string& at, const std::string& why) {
    if (!failed()) *error_ = at.empty() ? why : at.substr(1) + ": " + why;
  }

 private:
  std::string* error_;
};

void ReadFormat(Reader& r, const json& v, const std::string& at, AdFormatProfile& f) {
  r.Object(v, at,
           {{"fill", [&](const json& x, const std::string& p) { r.Float(x, p, kChance, f.fill); }},
            {"loadSeconds",
             [&](const json& x, const std::string& p) { r.Float(x, p, kSeconds, f.loadSeconds); }},
            {"videoSeconds",
             [&](const json& x, const std::string& p) { r.Float(x, p, kSeconds, f.videoSeconds); }},
            {"reward",
             [&](const json& x, const std::string& p) {
               std::string when;
               // A value that is no text leaves `when` empty with the error already set, so the
               // wording is not complained about too.
               r.Text(x, p, when);
               if (when == "afterClose")
                 f.rewardAfterClose = true;
               else if (when == "beforeClose")
                 f.rewardAfterClose = false;
               else if (!r.failed())
                 r.Fail(p, "expected \"beforeClose\" or \"afterClose\"");
             }},
            {"close", [&](const json& x, const std::string& p) { r.Bool(x, p, f.reportsClose); }},
            {"error", [&](const json& x, const std::string& p) { r.Text(x, p, f.error); }}});
}

}  // namespace

AdProfile ParseAdProfile(const std::string& text, std::string* error) {
  error->clear();
  const json_read::Parsed parsed = json_read::Parse(text);
  if (!parsed.ok()) {
    *error = parsed.error;
    return {};
  }
  AdProfile p;
  Reader r(error);
  // The returned lambda refers to the profile's own member, not to the parameter, so it can still
  // write there after `format` has returned.
  auto format = [&r](AdFormatProfile& f) {
    return [&r, &f](const json& x, const std::string& at) { ReadFormat(r, x, at, f); };
  };
  auto enabled = [&r](bool& on) {
    return [&r, &on](const json& x, const std::string& at) { r.Bool(x, at, on); };
  };
  r.Object(parsed.value, "",
           {{"admob",
             [&](const json& x, const std::string& at) {
               AdMobProfile& a = p.admob;
               r.Object(x, at,
                        {{"enabled", enabled(a.enabled)},
                         {"interstitial", format(a.interstitial)},
                         {"interstitialVideo", format(a.interstitialVideo)},
                         {"rewardedVideo", format(a.rewardedVideo)},
                         {"banner", format(a.banner)}});
             }},
            {"video", [&](const json& x, const std::string& at) {
               VideoNetworkProfile& v = p.video;
               r.Object(x, at,
                        {{"enabled", enabled(v.enabled)},
                         {"display", format(v.display)},
                         {"video", format(v.video)},
                         {"rewardedVideo", format(v.rewardedVideo)},
                         {"retrySeconds", [&](const json& y, const std::string& q) {
                            // Above zero, as an unfilled placement would otherwise ask again
                            // without any wait.
                            r.Float(y, q, {0.1, 600}, v.retrySeconds);
                          }}});
             }}});
  if (r.failed()) return {};
  return p;
}

AdProfile LoadAdProfile(const std::string& path) {
  std::string error;
  AdProfile profile;
  // A failed read leaves `profile` at its defaults with `error` set, so both kinds of failure meet
  // in the one log call.
  if (auto text = json_read::ReadFile(path, &error)) profile = ParseAdProfile(*text, &error);
  if (!error.empty())
    log::ErrorOnce("adsim.profile",
                   "ad profile " + path + ": " + error + "; the test networks use the defaults");
  return profile;
}

}  // namespace ps
