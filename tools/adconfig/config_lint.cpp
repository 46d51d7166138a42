/*
 * Splits a raw record at '#' and runs one check per field or group of fields over the pieces, each
 * check adding finished sentences to one shared list. Findings therefore come out in the order in
 * which Run calls the checks. Values are read with the ads_record helpers and promotions with
 * AdsData's own parser, so the checks judge what those make of the text. A field the record does
 * not reach is passed over by the later checks, because Count has already reported the shortage
 * once.
 */
#include "tools/adconfig/config_lint.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "ads/ad_codes.h"
#include "ads/ads_data.h"

namespace ps::adconfig {
namespace {

using ads_record::Split;
using ads_record::ValueOf;

// The index is the field's position in the record, and the checks use it for both the value and
// the name. One name too many does not compile, but one too few would leave a null pointer at the
// end.
constexpr const char* kFieldNames[AdsData::kLastField + 1] = {"sno",
                                                              "comId",
                                                              "appId",
                                                              "url",
                                                              "adspages",
                                                              "adstiming",
                                                              "exitgame",
                                                              "featuregame",
                                                              "bigadgame",
                                                              "moregames",
                                                              "rategame",
                                                              "banner",
                                                              "cbanner",
                                                              "rewardedvideo",
                                                              "notification",
                                                              "share",
                                                              "visitordetail",
                                                              "inappdetail",
                                                              "versionbasedisable"};

// Shown with its blanks and line ends visible.
std::string Quote(std::string_view s) {
  // Dumping as a JSON string adds the quotes and escapes, so a carriage return appears as \r. The
  // replace handler puts U+FFFD where bytes are not valid UTF-8; the default handler would throw
  // and end the whole lint.
  return nlohmann::json(std::string(s))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Returns a view into `s`, empty when there is nothing but blanks. For " Yes\r" the first kept
// index is 1 and the last is 3, so the length is 3 - 1 + 1 = 3.
std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  const std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool HasLineEnd(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Keeps views of the record rather than a copy, so the record's characters must stay alive until
// Run returns.
class Linter {
 public:
  explicit Linter(std::string_view record) : fields_(Split(record, '#')) {}

  // Call it once per Linter, as the findings are moved out at the end. Positions 1 to 3, 16 and 17
  // get no check of their own beyond the one for line ends.
  std::vector<std::string> Run() {
    Count();
    LineEnds();
    Number(0, "sno", "reads as 0");
    Pages();
    Timings();
    for (std::size_t pos : {6, 7, 8}) Entry(pos, Value(pos), std::string(kFieldNames[pos]), true);
    MoreGames();
    for (std::size_t pos = 10; pos <= 15; ++pos) Switch(Value(pos), kFieldNames[pos]);
    Versions();
    return std::move(out_);
  }

 private:
  // A position past the end gives an empty view, which lets Run ask for 10 to 15 on a short
  // record. Checks that must tell a missing field from an empty one compare with fields_.size()
  // themselves.
  std::string_view Value(std::size_t pos) const {
    return pos < fields_.size() ? ValueOf(fields_[pos]) : std::string_view();
  }
  void Warn(std::string text) { out_.push_back(std::move(text)); }

  // Positions start at 0, so the field count is also the index of the first missing name: a record
  // of 12 fields is reported as empty or off from kFieldNames[12], cbanner. The lookup stays in
  // range because that branch runs only when fields are missing.
  void Count() {
    const std::size_t want = AdsData::kLastField + 1;
    if (fields_.size() < want)
      Warn("record: " + std::to_string(fields_.size()) + " fields of " + std::to_string(want) +
           "; from " + kFieldNames[fields_.size()] + " on every value is empty or off");
    else if (fields_.size() > want)
      Warn("record: " + std::to_string(fields_.size()) + " fields; those after " +
           kFieldNames[AdsData::kLastField] + " are ignored");
  }

  // The second bound matters for a record with surplus fields, which have no entry in kFieldNames.
  void LineEnds() {
    for (std::size_t pos = 0; pos < fields_.size() && pos <= AdsData::kLastField; ++pos)
      if (HasLineEnd(Value(pos)))
        Warn(std::string(kFieldNames[pos]) + ": carriage return or line feed inside the value " +
             Quote(Value(pos)) + "; the game keeps it as part of the value");
  }

  // `otherwise` ends the sentence with what is used in place of the bad number. The parsed value
  // itself is dropped; only the success of ParseInt counts.
  void Number(std::size_t pos, const std::string& where, const char* otherwise) {
    int n = 0;
    if (pos < fields_.size() && !ads_record::ParseInt(Value(pos), n))
      Warn(where + ": " + Quote(Value(pos)) + " is not a whole number; " + otherwise);
  }

  // Item i belongs to page i of AdsPages::Names(). A short list gives one finding for each page
  // left out, a long one a single finding for the whole surplus.
  void Pages() {
    if (fields_.size() <= 4) return;
    const std::vector<std::string_view> items = Split(Value(4), '|');
    for (std::size_t i = 0; i < AdsPages::kCount; ++i) {
      const std::string where = std::string("adspages: ") + AdsPages::Names()[i];
      if (i >= items.size()) {
        Warn(where + ": not given; the page shows no ad");
        continue;
      }
      const std::string_view code = ValueOf(items[i]);
      // The loading page holds "OFF" (in any case) or anything for on.
      if (i == 5 || ad_codes::Names(code)) continue;
      Warn(where + ": code " + Quote(code) + " names no ad; the page shows nothing");
    }
    if (items.size() > AdsPages::kCount)
      Warn("adspages: " + std::to_string(items.size()) + " items; those after other are ignored");
  }

  // Only an item that is present but unreadable is reported; a missing second item or a third one
  // passes in silence.
  void Timings() {
    if (fields_.size() <= 5) return;
    const std::vector<std::string_view> items = Split(Value(5), '|');
    const char* names[] = {"interstitial", "video"};
    for (std::size_t i = 0; i < 2 && i < items.size(); ++i) {
      int n = 0;
      if (!ads_record::ParseInt(ValueOf(items[i]), n))
        Warn(std::string("adstiming: ") + names[i] + ": " + Quote(ValueOf(items[i])) +
             " is not a whole number; the game waits 30 s");
    }
  }

  // Looks for values that mean "on" to a person but are not read so. "TRUE\r" trims and lowers to
  // "true" and is reported, while "no", "off" or an empty value is silent because it reads as its
  // writer meant.
  void Switch(std::string_view value, const std::string& where) {
    if (ads_record::IsOn(value)) return;
    static const char* meantOn[] = {"yes", "y", "true", "on", "1"};
    const std::string word = Lower(Trim(value));
    for (const char* m : meantOn)
      if (word == m) {
        Warn(where + ": " + Quote(value) + " reads as off; only \"Yes\" or \"yes\" is on");
        return;
      }
  }

  // `single`: exit, featured or big promotion, whose ids matter only when on.
  void Entry(std::size_t pos, std::string_view text, const std::string& where, bool single) {
    // Keeps quiet about a missing field, which would otherwise parse as a promotion without ids.
    if (pos >= fields_.size()) return;
    const std::vector<std::string_view> items = Split(text, '|');
    MoreGameDetail d;
    AdsData::OutMoreGameDetail(d, text);
    // Must come before the return below: a switch written "true" leaves d.showAds off, and the
    // misspelling would then go unreported.
    if (items.size() > 4) Switch(ValueOf(items[4]), where + ": showAds");
    if (single && !d.showAds) return;
    if (d.comId.empty() || d.appId.empty())
      Warn(where + ": promotion without " +
           (d.comId.empty() && d.appId.empty() ? "comId and appId"
            : d.comId.empty()                  ? "comId"
                                               : "appId") +
           "; its pictures and store page cannot be found");
  }

  // Entries are cut at '!' and numbered from 0 with the switch entry included, so "entry 1" in a
  // finding is the first real promotion.
  void MoreGames() {
    if (fields_.size() <= 9) return;
    const std::vector<std::string_view> pieces = Split(Value(9), '!');
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const std::string where = "moregames: entry " + std::to_string(i);
      if (i == 0) {
        // Entry 0 is only the page's switch; it needs no ids.
        const std::vector<std::string_view> items = Split(pieces[0], '|');
        if (items.size() > 4) Switch(ValueOf(items[4]), where + ": showAds");
      } else {
        // The 9 only satisfies Entry's check that the field exists; the text comes from the piece.
        // Ids are demanded here even when the entry's showAds is off.
        Entry(9, pieces[i], where, false);
      }
    }
  }

  void Versions() {
    if (fields_.size() <= AdsData::kLastField) return;
    const std::string_view value = Value(AdsData::kLastField);
    // An empty value names no version at all, which is not a mistake; an empty piece between
    // others, as in "1.2;;1.3", is.
    if (value.empty()) return;
    for (std::string_view piece : Split(value, ';')) {
      // std::iscntrl adds the control characters that std::isspace does not cover, such as a zero
      // byte.
      const bool blank = std::any_of(piece.begin(), piece.end(), [](unsigned char c) {
        return std::isspace(c) || std::iscntrl(c);
      });
      if (piece.empty())
        Warn("versionbasedisable: an empty version piece; it matches no version");
      else if (blank)
        Warn("versionbasedisable: version " + Quote(piece) +
             " holds a blank or line end and can never match a version");
    }
  }

  // Indexed by record position, in step with kFieldNames as far as kLastField.
  std::vector<std::string_view> fields_;
  std::vector<std::string> out_;
};

}  // namespace

// The temporary Linter lives until the end of this statement, and its findings leave by move.
std::vector<std::string> Lint(std::string_view record) { return Linter(record).Run(); }

}  // namespace ps::adconfig
