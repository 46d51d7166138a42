#include "platform/pictures/picture_decode.h"

#include <climits>
#include <cstring>

// The only copy of stb_image in the game, cut down to the two formats, and
// static so that no other copy (a test's, a tool's) clashes with it. The
// side limit is checked on the header below rather than by
// STBI_MAX_DIMENSIONS, which would make stb's header read fail as an
// "unknown image type" and lose the reason.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace ps {
namespace {

DecodedPicture Failed(std::string why) {
  DecodedPicture d;
  d.error = std::move(why);
  return d;
}

std::string Reason() {
  const char* r = stbi_failure_reason();
  return r ? r : "unknown";
}

}  // namespace

PictureFormat SniffPictureFormat(std::string_view bytes) {
  static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return PictureFormat::kPng;
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF)
    return PictureFormat::kJpeg;
  return PictureFormat::kUnknown;
}

DecodedPicture DecodePicture(std::string_view bytes) {
  if (bytes.empty()) return Failed("no bytes");
  if (SniffPictureFormat(bytes) == PictureFormat::kUnknown) return Failed("not a JPEG or PNG");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Failed("too many bytes");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());

  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &w, &h, &channels))
    return Failed("broken picture (" + Reason() + ")");
  if (w <= 0 || h <= 0) return Failed("broken picture (no pixels)");
  if (w > kMaxPictureSide || h > kMaxPictureSide)
    return Failed("larger than " + std::to_string(kMaxPictureSide) + " on a side (" +
                  std::to_string(w) + "x" + std::to_string(h) + ")");

  stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (!pixels) return Failed("broken picture (" + Reason() + ")");
  if (w > kMaxPictureSide || h > kMaxPictureSide) {  // the header said otherwise
    stbi_image_free(pixels);
    return Failed("broken picture (its size changed while decoding)");
  }
  DecodedPicture d;
  d.width = w;
  d.height = h;
  d.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  return d;
}

}  // namespace ps
