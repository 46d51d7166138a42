/*
 * Plans, paints and saves the promotion pictures: WriteAll goes through the list from Pictures,
 * Paint turns each plan into a Raster, and the stb writer encodes it. Plans point into the table
 * held by Games rather than copying a game. The writer is compiled in here with static linkage, so
 * its functions do not clash with another copy in the same program.
 */
#include "promo_art.h"

#include <algorithm>

#include "title_text.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace promo {

// Built on the first call and kept until the program ends, which keeps the Game pointers in the
// plans valid.
const std::vector<Game>& Games() {
  static const std::vector<Game> games = {
      {"towtruck",
       "a",
       "TOW TRUCK",
       Vehicle::kTowTruck,
       {Hex(0x4dabf7), Hex(0xd0ebff), Hex(0x69db7c), Hex(0x40c057), Hex(0xff922b), Hex(0x495057)}},
      {"ferry",
       "b",
       "FERRY PARK",
       Vehicle::kFerry,
       {Hex(0x3bc9db), Hex(0xe3fafc), Hex(0x69db7c), Hex(0x40c057), Hex(0xe03131), Hex(0xffd43b)}},
      {"tractor",
       "c",
       "TRACTOR FARM",
       Vehicle::kTractor,
       {Hex(0xff8787), Hex(0xffe8cc), Hex(0x94d82d), Hex(0xc0883f), Hex(0x2f9e44), Hex(0xffd43b)}},
      {"plane",
       "d",
       "SKY PARKING",
       Vehicle::kPlane,
       {Hex(0x5c7cfa), Hex(0xedf2ff), Hex(0x8ce99a), Hex(0x51cf66), Hex(0x7048e8), Hex(0xf03e3e)}},
      {"bus",
       "e",
       "CITY BUS",
       Vehicle::kBus,
       {Hex(0xf783ac), Hex(0xfff0f6), Hex(0x8ce99a), Hex(0x51cf66), Hex(0xfcc419), Hex(0xe8590c)}},
  };
  return games;
}

namespace {
// `id` must be in the table, since the search result is dereferenced without a test for the end.
const Game& ById(const std::string& id) {
  const auto& g = Games();
  return *std::find_if(g.begin(), g.end(), [&](const Game& x) { return x.id == id; });
}
}  // namespace

std::vector<PicturePlan> Pictures() {
  // The record's exit game has its own exit picture and its feature game a
  // feature picture (their first addresses); the big-ad game has no
  // "BigAd" picture, so the game finds its plain one by the fallback.
  std::vector<PicturePlan> out = {
      {"towtruckexitpic.jpg", &ById("towtruck"), 960, 540, Layout::kWide, false},
      {"ferryfeature.jpg", &ById("ferry"), 1024, 500, Layout::kWide, true},
      {"tractor.jpg", &ById("tractor"), 1280, 720, Layout::kWide, true},
  };
  // Adds one square icon per game after the three wide pictures.
  for (const Game& g : Games())
    out.push_back({g.id + g.extra + ".jpg", &g, 512, 512, Layout::kIcon, false});
  return out;
}

Raster Paint(const PicturePlan& plan, const TitleFont* font) {
  Raster r(plan.width, plan.height);
  // Positions and sizes below are fractions of these, so one layout serves 960x540, 1024x500 and
  // 1280x720 alike.
  const float w = static_cast<float>(plan.width), h = static_cast<float>(plan.height);
  const Game& g = *plan.game;
  const bool icon = plan.layout == Layout::kIcon;
  PaintScene(r, g.vehicle, g.palette, w * (icon ? 0.5f : 0.42f), w * (icon ? 0.78f : 0.46f));
  // Without a font the scene stands alone: an icon loses its band and a wide picture its button,
  // not just the words.
  if (!font) return r;
  if (icon) {
    // The name on a band across the top, as a store icon's caption.
    r.RoundedRect(w * 0.04f, h * 0.04f, w * 0.96f, h * 0.27f, h * 0.05f, g.palette.trim, 0.92f);
    font->Draw(r, g.title, w / 2, h * 0.21f, h * 0.17f, w * 0.86f, Hex(0xffffff), Hex(0x212529));
    return r;
  }
  font->Draw(r, g.title, w / 2, h * 0.27f, h * 0.22f, w * 0.9f, Hex(0xffffff), g.palette.trim);
  // The call to play, bottom right.
  const float bx0 = w * 0.70f, by0 = h * 0.72f, bx1 = w * 0.96f, by1 = h * 0.92f;
  // The shadow is the button's shape in black, 1.5% of the height lower, and must be drawn first
  // so that the button covers all but its lower edge.
  r.RoundedRect(bx0, by0 + h * 0.015f, bx1, by1 + h * 0.015f, h * 0.1f, Hex(0x000000), 0.3f);
  r.RoundedRect(bx0, by0, bx1, by1, h * 0.1f, Hex(0x37b24d));
  // At a height of 500 the button spans 360 to 460, which puts the text at y 430 with a size of
  // 50.
  font->Draw(r, "PLAY FREE", (bx0 + bx1) / 2, by1 - (by1 - by0) * 0.3f, (by1 - by0) * 0.5f,
             (bx1 - bx0) * 0.85f, Hex(0xffffff), Hex(0x2b8a3e));
  return r;
}

// Stops at the first failure and leaves the pictures already written in place. The folder must
// exist, as the writer does not create it; `error` is set only on failure.
bool WriteAll(const std::string& folder, const TitleFont* font, std::string& error) {
  for (const PicturePlan& plan : Pictures()) {
    const Raster r = Paint(plan, font);
    const std::vector<std::uint8_t> rgba = r.Rgba();
    const std::string path = folder + "/" + plan.file;
    // The plan's flag picks the format, not the file name, so the icons are PNG data under a .jpg
    // name. The JPEG writer ignores alpha; the PNG one needs the row length in bytes, 4 per pixel.
    const int ok =
        plan.jpeg
            ? stbi_write_jpg(path.c_str(), r.width(), r.height(), 4, rgba.data(), 90)
            : stbi_write_png(path.c_str(), r.width(), r.height(), 4, rgba.data(), r.width() * 4);
    if (!ok) {
      error = "cannot write " + path;
      return false;
    }
  }
  return true;
}

}  // namespace promo
