// GL textures of the pictures the game downloaded (core/pictures.h), by
// address: a picture is uploaded the first frame it is drawn, and its
// texture dropped once the picture is gone (nobody holds it, the client
// included) or the client no longer has it ready when it is drawn. Only
// weak references are kept, so a texture never keeps a picture alive.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/pictures.h"

namespace ps {

// Whether a widget's picture name is an address rather than a painted
// picture's name.
bool IsPictureAddress(std::string_view name);

class PictureTextures {
 public:
  PictureTextures() = default;
  ~PictureTextures();
  PictureTextures(const PictureTextures&) = delete;
  PictureTextures& operator=(const PictureTextures&) = delete;

  // The texture of the ready picture at `url`, or 0 while there is none.
  GLuint Get(const Pictures& pictures, const std::string& url);
  // Drops the textures whose pictures are gone; once a frame.
  void Sweep();

 private:
  struct Entry {
    std::weak_ptr<const Picture> picture;
    GLuint texture = 0;  // 0: the picture cannot be a texture here (too large)
  };
  std::map<std::string, Entry, std::less<>> textures_;
};

}  // namespace ps
