/*
 * Turns named pictures into GL textures on demand and keeps them until the object dies. Get looks
 * in the cache, then among the names known to fail, and only then paints and uploads, so either
 * outcome costs its work once.
 */
#include "platform/render/sprite_textures.h"

#include "core/log.h"
#include "platform/render/mip_chain.h"
#include "platform/render/sprite_painter.h"

namespace ps {

SpriteTextures::~SpriteTextures() {
  // Needs the GL context that owns the textures to be current.
  for (auto& [name, t] : textures_) glDeleteTextures(1, &t.texture);
}

const SpriteTexture* SpriteTextures::Get(const std::string& name) {
  if (auto it = textures_.find(name); it != textures_.end()) return &it->second;
  if (unknown_.count(name)) return nullptr;
  std::optional<SpriteArt> art = PaintSprite(name);
  if (!art) {
    unknown_.insert(name);
    log::Warn("ui: no picture named \"" + name + "\"; drawing a plain panel");
    return nullptr;
  }
  SpriteTexture t;
  t.square = art->square;
  t.overFace = art->overFace;
  glGenTextures(1, &t.texture);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Icons are drawn from a third to half their texel size; mipmaps keep them
  // smooth. Made here rather than by glGenerateMipmap (see mip_chain.h).
  gl::UploadWithMipmaps(art->bitmap.rgba.data(), art->bitmap.width, art->bitmap.height);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Map nodes do not move, so pointers handed out earlier stay valid as more pictures are added.
  return &textures_.emplace(name, t).first->second;
}

}  // namespace ps
