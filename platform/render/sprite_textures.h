// GL textures of the painted UI pictures, each painted on first use.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <set>
#include <string>

namespace ps {

struct SpriteTexture {
  GLuint texture = 0;
  bool square = true;
  bool overFace = false;
};

class SpriteTextures {
 public:
  SpriteTextures() = default;
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Null for a name without a painting, logged the first time it is asked.
  const SpriteTexture* Get(const std::string& name);

 private:
  std::map<std::string, SpriteTexture, std::less<>> textures_;
  std::set<std::string, std::less<>> unknown_;
};

}  // namespace ps
