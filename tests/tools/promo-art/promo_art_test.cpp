// The pictures the build paints into its studio root, read as the game
// reads them: every picture the sample record names is there and decodes,
// with both of the download-with-fallback paths taken, and both decoders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "ads/ads_data.h"
#include "platform/pictures/picture_decode.h"
#include "tests/app/temp_dir.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
const std::string kImages = PARKSHIFT_BINARY_DIR "/studio/images/";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

bool Exists(const std::string& name) { return fs::is_regular_file(kImages + name); }

AdsData SampleRecord() {
  AdsData d;
  d.Parse(Read(PARKSHIFT_SOURCE_DIR "/content/studio/config/parkshiftstudio.txt"), "1.0");
  return d;
}

TEST(PromoArt, TheSampleRecordsPicturesAreThereByTheFirstAddressOrTheFallback) {
  const AdsData d = SampleRecord();
  auto regular = [](const MoreGameDetail& g) { return g.appId + g.extraImageName + ".jpg"; };
  // The feature and exit pictures by their own names; the big ad (its
  // play mode empty) only by the fallback, so the game takes both paths.
  EXPECT_TRUE(Exists(d.featureGame.appId + "feature.jpg"));
  EXPECT_TRUE(Exists(d.exitGame.appId + "exitpic.jpg"));
  EXPECT_FALSE(Exists(d.bigAdGame.appId + "BigAd.jpg"));
  EXPECT_TRUE(Exists(d.bigAdGame.appId + ".jpg"));
  ASSERT_GE(d.moreGameList.size(), 6u) << "five games to list, after the page's own entry";
  std::set<std::string> names = {d.featureGame.appId + "feature.jpg",
                                 d.exitGame.appId + "exitpic.jpg", d.bigAdGame.appId + ".jpg",
                                 regular(d.featureGame), regular(d.exitGame)};
  for (std::size_t i = 1; i < d.moreGameList.size(); ++i) names.insert(regular(d.moreGameList[i]));

  std::set<PictureFormat> formats;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string bytes = Read(kImages + name);
    ASSERT_FALSE(bytes.empty()) << "not painted";
    formats.insert(SniffPictureFormat(bytes));
    const DecodedPicture p = DecodePicture(bytes);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_GE(std::min(p.width, p.height), 256) << "readable on a 1280x720 page";
    // A drawn scene, not a flat fill: many colours, and the bright ones of
    // an advert (some pixel with a strongly saturated colour).
    std::set<std::uint32_t> colours;
    int saturated = 0;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += 4) {
      const int r = p.rgba[i], g = p.rgba[i + 1], b = p.rgba[i + 2];
      colours.insert(static_cast<std::uint32_t>(r << 16 | g << 8 | b));
      saturated += std::max({r, g, b}) - std::min({r, g, b}) > 150;
    }
    EXPECT_GE(colours.size(), 200u);
    EXPECT_GT(saturated, p.width * p.height / 20);
  }
  EXPECT_EQ(formats, (std::set<PictureFormat>{PictureFormat::kJpeg, PictureFormat::kPng}));
}

TEST(PromoArt, WithoutTheFontThePicturesStillComeWithoutTheirNames) {
  app::testing::TempDir dir;
  const std::string out = dir.Path("images"), log = dir.Path("log.txt");
  const std::string cmd = "'" PARKSHIFT_BINARY_DIR "/tools/promo-art/promo-art' '" + out +
                          "' --font '" + dir.Path("none.ttf") + "' 2>'" + log + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << Read(log);
  EXPECT_NE(Read(log).find("the pictures get no names"), std::string::npos) << Read(log);
  for (const auto& entry : fs::directory_iterator(kImages)) {
    const std::string name = entry.path().filename().string();
    if (name.front() == '.' || fs::is_symlink(entry.path())) continue;  // stamp, committed files
    SCOPED_TRACE(name);
    const DecodedPicture unnamed = DecodePicture(Read(out + "/" + name));
    ASSERT_TRUE(unnamed.ok()) << unnamed.error;
    // Same size as the build's; the name was the only difference.
    const DecodedPicture named = DecodePicture(Read(kImages + name));
    EXPECT_EQ(unnamed.width, named.width);
    EXPECT_NE(unnamed.rgba, named.rgba);
  }
}

}  // namespace
}  // namespace ps
