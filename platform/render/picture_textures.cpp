/*
 * Looks a picture up by address at each draw and uploads it again only when a different picture
 * object has taken that address. Entries that are no longer drawn go in the sweep or the
 * destructor. Everything that uploads or deletes needs the GL context current, the destructor
 * included.
 */
#include "platform/render/picture_textures.h"

#include "core/log.h"

namespace ps {
namespace {

void Drop(GLuint& texture) {
  if (texture) glDeleteTextures(1, &texture);
  texture = 0;
}

GLuint Upload(const Picture& p) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
  if (p.width() > most || p.height() > most) {
    log::ErrorOnce("picture-size:" + p.url(), "ui: the picture " + p.url() + " is larger than " +
                                                  std::to_string(most) +
                                                  " on a side, the most this GL draws");
    return 0;
  }
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows of 4-byte texels always meet this alignment, whatever the width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width(), p.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               p.pixels().data());
  // Promo pictures are drawn smaller than they are as often as not.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

}  // namespace

bool IsPictureAddress(std::string_view name) {
  return name.starts_with("http://") || name.starts_with("https://");
}

PictureTextures::~PictureTextures() {
  for (auto& [url, e] : textures_) Drop(e.texture);
}

GLuint PictureTextures::Get(const Pictures& pictures, const std::string& url) {
  // This strong reference keeps the pixels alive until the upload below is done.
  PicturePtr p = pictures.Find(url);
  auto it = textures_.find(url);
  if (!p) {
    if (it != textures_.end()) {
      Drop(it->second.texture);
      textures_.erase(it);
    }
    return 0;
  }
  // A stored 0 is returned here too, so a picture that was too large is not tried again until
  // another replaces it.
  if (it != textures_.end() && it->second.picture.lock() == p) return it->second.texture;
  if (it == textures_.end()) it = textures_.emplace(url, Entry{}).first;
  Drop(it->second.texture);  // an older picture of the same address
  it->second.picture = p;
  it->second.texture = Upload(*p);
  return it->second.texture;
}

void PictureTextures::Sweep() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.picture.expired()) {
      ++it;
      continue;
    }
    // An entry does not free its texture itself, so erasing it first would leak the GL name.
    Drop(it->second.texture);
    it = textures_.erase(it);
  }
}

}  // namespace ps
