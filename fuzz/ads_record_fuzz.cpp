// The ad configuration record: any text parses (twice, as a second
// Initialize would, over the first one's values), and the studio's linter
// reads it from a file and prints it, with a preview, without throwing.
#include <sstream>

#include "ads/ads_data.h"
#include "fuzz/scratch_file.h"
#include "tools/adconfig/adconfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ps::fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ps::AdsData d;
  d.Parse(text, "1.0");
  d.Parse(text.substr(0, size / 2), "1.0");
  std::size_t total = d.moreGameList.size() + d.versionToDisable.ver.size();
  for (const std::string* page : d.adsPages.Fields()) total += page->size();

  const std::string path = ps::fuzz::WriteScratch("record.txt", data, size);
  std::istringstream in;
  std::ostringstream out, err;
  const int code =
      ps::adconfig::Run({path, "--app-version", "1.0", "--preview", "0,30,61,1e9"}, in, out, err);
  if (code != ps::adconfig::kClean && code != ps::adconfig::kWarnings &&
      size <= ps::adconfig::kMaxRecordBytes)
    __builtin_trap();  // a record within the cap is always read
  volatile std::size_t sink = total + out.str().size();
  (void)sink;
  return 0;
}
