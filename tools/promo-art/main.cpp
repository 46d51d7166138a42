// promo-art FOLDER [--font FILE]: paints the studio's promotion pictures
// into FOLDER (the build runs it into the build tree's studio root). A
// font that cannot be read leaves the names off and says so.
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "promo_art.h"
#include "title_text.h"

int main(int argc, char** argv) {
  std::string folder, fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--font" && i + 1 < argc) {
      fontPath = argv[++i];
    } else if (folder.empty() && !a.starts_with("--")) {
      folder = a;
    } else {
      std::cerr << "usage: promo-art FOLDER [--font FILE]\n";
      return 2;
    }
  }
  if (folder.empty()) {
    std::cerr << "usage: promo-art FOLDER [--font FILE]\n";
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string error;
  std::unique_ptr<promo::TitleFont> font = promo::TitleFont::Open(fontPath, error);
  if (!font)
    std::cerr << "promo-art: " << error
              << "; the pictures get no names (install fonts-dejavu-core)\n";
  if (!promo::WriteAll(folder, font.get(), error)) {
    std::cerr << "promo-art: " << error << "\n";
    return 1;
  }
  return 0;
}
