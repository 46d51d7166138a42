#include "platform/render/gl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>

namespace ps::gl {
namespace {

// Frames a text may go unused before its texture is freed: a countdown
// makes a new text every second, and old ones must not pile up.
constexpr std::uint64_t kKeepFrames = 120;

// Uploads the ink box of `s` into `tex`; false when the surface cannot be
// read (the texture is then left empty).
bool Upload(SDL_Surface* s, TextTexture* tex) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  tex->width = rgba->w;
  tex->height = rgba->h;
  const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
  const InkBox ink = FindInk(pixels, rgba->w, rgba->h, rgba->pitch);
  tex->inkX = ink.x, tex->inkY = ink.y, tex->inkWidth = ink.width, tex->inkHeight = ink.height;
  if (ink.width == 0) {  // blank text: a box to lay out, nothing to draw
    SDL_FreeSurface(rgba);
    return true;
  }
  glGenTextures(1, &tex->texture);
  glBindTexture(GL_TEXTURE_2D, tex->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ink.width, ink.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels + static_cast<std::ptrdiff_t>(ink.y) * rgba->pitch + ink.x * 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Text is drawn texel for pixel at whole pixels, where the nearest texel
  // is what filtering would give, at a fraction of a software renderer's cost.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  SDL_FreeSurface(rgba);
  return true;
}

SDL_Surface* Render(TTF_Font* font, const std::string& text, SDL_Color color, int wrap) {
  return wrap > 0
             ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(wrap))
             : TTF_RenderUTF8_Blended(font, text.c_str(), color);
}

}  // namespace

InkBox FindInk(const unsigned char* rgba, int w, int h, int pitch) {
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_) glDeleteTextures(1, &e.tex.texture);
  if (regular_) TTF_CloseFont(regular_);
  if (bold_) TTF_CloseFont(bold_);
  if (TTF_WasInit()) TTF_Quit();
}

bool TextCache::Open(const std::string& regularPath, const std::string& boldPath) {
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  regular_ = TTF_OpenFont(regularPath.c_str(), 22);
  bold_ = TTF_OpenFont(boldPath.c_str(), 22);
  // One face stands in for the other when only one is there.
  if (!regular_) regular_ = bold_ ? TTF_OpenFont(boldPath.c_str(), 22) : nullptr;
  if (!bold_ && regular_) bold_ = TTF_OpenFont(regularPath.c_str(), 22);
  return ready();
}

const TextTexture* TextCache::Get(const std::string& text, int pixelSize, bool bold, bool outline,
                                  int wrapWidth, TextAlign align) {
  if (text.empty() || !ready()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 400);
  // Looked up by the request itself: setting the size flushes SDL_ttf's
  // glyph cache, and measuring then reloads and hints every glyph.
  Key key{text, pixelSize, bold, outline, wrapWidth, static_cast<int>(align)};
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.tex.texture ? &it->second.tex : nullptr;
  }
  SDL_Surface* result = Compose(text, pixelSize, bold, outline, wrapWidth, align);
  if (!result) return nullptr;
  Entry e;
  const bool read = Upload(result, &e.tex);
  e.lastUsed = frame_;
  SDL_FreeSurface(result);
  if (!read) return nullptr;
  // Blank text is kept too, so it is not rendered again every frame.
  const TextTexture& kept = entries_.emplace(std::move(key), e).first->second.tex;
  return kept.texture ? &kept : nullptr;
}

SDL_Surface* TextCache::Compose(const std::string& text, int pixelSize, bool bold, bool outline,
                                int wrapWidth, TextAlign align) {
  TTF_Font* font = bold ? bold_ : regular_;
  TTF_SetFontSize(font, pixelSize);
  // Wrap only what does not fit on one line.
  int w = 0, h = 0;
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  const bool multiline = text.find('\n') != std::string::npos;
  int wrap = (multiline || (wrapWidth > 0 && w > wrapWidth)) ? std::max(wrapWidth, 1) : 0;
  TTF_SetFontWrappedAlign(font, align == TextAlign::kLeft    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::kRight ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* glyphs = Render(font, text, SDL_Color{255, 255, 255, 255}, wrap);
  if (!glyphs) return nullptr;
  SDL_Surface* result = glyphs;
  if (outline) {
    const int px = std::max(1, pixelSize / 14);
    TTF_SetFontOutline(font, px);
    SDL_Surface* edge =
        Render(font, text, SDL_Color{10, 14, 20, 255}, wrap > 0 ? wrap + 2 * px : 0);
    TTF_SetFontOutline(font, 0);
    if (edge) {
      SDL_Rect at{px, px, glyphs->w, glyphs->h};
      SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(glyphs, nullptr, edge, &at);
      SDL_FreeSurface(glyphs);
      result = edge;
    }
  }
  return result;
}

TextTexture TextCache::Measure(const std::string& text, int pixelSize, bool bold, bool outline,
                               int wrapWidth, TextAlign align) {
  TextTexture t;
  if (text.empty() || !ready()) return t;
  SDL_Surface* s = Compose(text, std::clamp(pixelSize, 1, 400), bold, outline, wrapWidth, align);
  if (!s) return t;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return t;
  const InkBox ink =
      FindInk(static_cast<const unsigned char*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
  t.width = rgba->w, t.height = rgba->h;
  t.inkX = ink.x, t.inkY = ink.y, t.inkWidth = ink.width, t.inkHeight = ink.height;
  SDL_FreeSurface(rgba);
  return t;
}

void TextCache::EndFrame() {
  ++frame_;
  std::erase_if(entries_, [this](auto& kv) {
    if (frame_ - kv.second.lastUsed <= kKeepFrames) return false;
    if (kv.second.tex.texture) glDeleteTextures(1, &kv.second.tex.texture);
    return true;
  });
}

}  // namespace ps::gl
