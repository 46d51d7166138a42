// The studio's promotion pictures of our own games, named as the sample
// configuration record (content/studio/config) asks for them: the feature,
// exit and big-ad pictures and one list picture per game.
#pragma once

#include <string>
#include <vector>

#include "raster.h"
#include "scenes.h"

namespace promo {

class TitleFont;

struct Game {
  std::string id;     // the record's appId
  std::string extra;  // its extraImageName
  std::string title;  // in big letters
  Vehicle vehicle;
  Palette palette;
};

enum class Layout { kIcon, kWide };

struct PicturePlan {
  std::string file;  // under images/
  const Game* game;
  int width, height;
  Layout layout;
  bool jpeg;  // else PNG, whatever the name says
};

const std::vector<Game>& Games();
// Every picture the tool writes.
std::vector<PicturePlan> Pictures();

// Paints one picture; without a font, the scene alone.
Raster Paint(const PicturePlan& plan, const TitleFont* font);

// Writes every picture into `folder`; false with `error` on the first that
// cannot be written.
bool WriteAll(const std::string& folder, const TitleFont* font, std::string& error);

}  // namespace promo
