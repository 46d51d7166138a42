// The picture drawn in a real window under Xvfb (Mesa's software GL): a
// RawImage and an Image naming picture addresses on the studio server show
// those pictures' pixels, stretched over their rects (picture_shot_main).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/pictures/picture_decode.h"
#include "tests/platform/http/studio_process.h"
#include "tests/support/skip_unless_ci.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
const std::string kStudio = PARKSHIFT_BINARY_DIR "/studio";

DecodedPicture Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  return DecodePicture(bytes);
}

int At(const DecodedPicture& p, int x, int y, int c) {
  x = std::clamp(x, 0, p.width - 1), y = std::clamp(y, 0, p.height - 1);
  return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + c];
}

struct Slot {
  const char* name;
  float x0, y0, x1, y1;  // canvas units, y up, as the helper lays them out
  std::string file;
};

// Compares the shot inside `slot` with the picture stretched over it, at
// points where the picture is flat (filtering cannot move those); returns
// how many points were compared.
int CompareSlot(const DecodedPicture& shot, const DecodedPicture& picture, const Slot& slot) {
  int compared = 0;
  for (int gy = 1; gy < 12; ++gy)
    for (int gx = 1; gx < 16; ++gx) {
      const float cx = slot.x0 + (slot.x1 - slot.x0) * gx / 16;
      const float cy = slot.y0 + (slot.y1 - slot.y0) * gy / 12;
      const int px = static_cast<int>((cx - slot.x0) / (slot.x1 - slot.x0) * picture.width);
      const int py = static_cast<int>((slot.y1 - cy) / (slot.y1 - slot.y0) * picture.height);
      // Flat within a few screen pixels around the point.
      const int rx = picture.width / 60 + 2, ry = picture.height / 40 + 2;
      bool flat = true;
      for (int c = 0; c < 3 && flat; ++c)
        for (int dy = -ry; dy <= ry && flat; dy += ry)
          for (int dx = -rx; dx <= rx && flat; dx += rx)
            flat = std::abs(At(picture, px + dx, py + dy, c) - At(picture, px, py, c)) <= 6;
      if (!flat) continue;
      ++compared;
      const int sx = static_cast<int>(cx * shot.width / 1280);
      const int sy = static_cast<int>((720 - cy) * shot.height / 720);
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(At(shot, sx, sy, c), At(picture, px, py, c), 12)
            << slot.name << " at canvas (" << cx << ", " << cy << "), channel " << c;
    }
  return compared;
}

TEST(PictureShot, RawImageAndImageShowTheirPicturesPixels) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    PS_SKIP_UNLESS_CI("xvfb-run is not installed (apt-get install xvfb); no window to draw in");
  test::StudioProcess server({}, kStudio);
  ASSERT_TRUE(server.running()) << server.failure();
  const fs::path dir =
      fs::temp_directory_path() / ("parkshift-picture-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string png = (dir / "shot.png").string(), log = (dir / "out.txt").string();
  const Slot raw{"RawImage", 40, 160, 600, 560, "ferryfeature.jpg"};
  const Slot image{"Image", 680, 160, 1240, 560, "buse.jpg"};

  const std::string game = "'" PARKSHIFT_BINARY_DIR "/tests/platform/pictures/picture_shot' '" +
                           server.Url("/images/" + raw.file) + "' '" +
                           server.Url("/images/" + image.file) + "' '" + png + "' >'" + log +
                           "' 2>&1 </dev/null";
  // A display number of this process's own (see tests/app/screenshot_test.cpp).
  int status = 0;
  std::string output;
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int display = 1000 + static_cast<int>((getpid() + attempt * 7919L) % 60000);
    const std::string cmd =
        "xvfb-run -n " + std::to_string(display) + " -s '-screen 0 1280x720x24' " + game;
    status = std::system(cmd.c_str());
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), {});
    const bool noDisplay = WIFEXITED(status) && WEXITSTATUS(status) == 3;
    if (!noDisplay && output.find("Xvfb failed to start") == std::string::npos) break;
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  const DecodedPicture shot = Load(png);
  fs::remove_all(dir);
  ASSERT_TRUE(shot.ok()) << shot.error;
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);

  for (const Slot& slot : {raw, image}) {
    const DecodedPicture picture = Load(kStudio + "/images/" + slot.file);
    ASSERT_TRUE(picture.ok()) << slot.file << ": " << picture.error;
    const int compared = CompareSlot(shot, picture, slot);
    EXPECT_GE(compared, 15) << slot.name << ": too few flat points";
  }
}

}  // namespace
}  // namespace ps
