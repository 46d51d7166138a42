// Text drawn with SDL_ttf into GL textures, cached by what was drawn so a
// label costs one texture until its text changes. White glyphs on a black
// outline, tinted by the caller.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace ps::gl {

struct TextTexture {
  GLuint texture = 0;         // holds only the ink box
  int width = 0, height = 0;  // the whole text's box in pixels, for layout
  // Where the ink lies in that box, from its top left: the texture's size.
  // Lines keep room above and below their glyphs, and a software renderer
  // pays for every texel a quad covers, ink or not.
  int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
};

// The smallest box around the pixels of `rgba` (w×h, `pitch` bytes a row)
// whose alpha is not zero, as x, y, width, height; all zero when none is.
struct InkBox {
  int x = 0, y = 0, width = 0, height = 0;
};
InkBox FindInk(const unsigned char* rgba, int w, int h, int pitch);

enum class TextAlign { kLeft, kCenter, kRight };

class TextCache {
 public:
  TextCache() = default;
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Opens the regular and bold fonts; false (and text is skipped) when
  // neither can be read.
  bool Open(const std::string& regularPath, const std::string& boldPath);
  bool ready() const { return regular_ || bold_; }

  // The texture of `text` at `pixelSize`, wrapped to `wrapWidth` pixels
  // when it is wider; null for empty text or when no font is open.
  const TextTexture* Get(const std::string& text, int pixelSize, bool bold, bool outline,
                         int wrapWidth, TextAlign align);
  // The box and ink that Get would give, with no texture: needs no GL
  // context, so layout can be checked headless. All zero when not drawn.
  TextTexture Measure(const std::string& text, int pixelSize, bool bold, bool outline,
                      int wrapWidth, TextAlign align);
  // Drops what was not used for a while; call once a frame.
  void EndFrame();

 private:
  // The glyphs over their outline as one surface; null when nothing can be drawn.
  SDL_Surface* Compose(const std::string& text, int pixelSize, bool bold, bool outline,
                       int wrapWidth, TextAlign align);

  using Key = std::tuple<std::string, int, bool, bool, int, int>;
  struct Entry {
    TextTexture tex;
    std::uint64_t lastUsed = 0;
  };
  std::map<Key, Entry> entries_;
  TTF_Font* regular_ = nullptr;
  TTF_Font* bold_ = nullptr;
  std::uint64_t frame_ = 0;
};

}  // namespace ps::gl
