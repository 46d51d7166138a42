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

namespace ps::gl {

struct TextTexture {
  GLuint texture = 0;
  int width = 0, height = 0;  // pixels
};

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
  // Drops what was not used for a while; call once a frame.
  void EndFrame();

 private:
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
