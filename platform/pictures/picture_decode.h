// Picture files as the game takes them from a server: JPEG or PNG only,
// told by their first bytes (not by the name or the content type), at most
// 4096 pixels on a side, decoded to RGBA. Anything else is an error with
// its reason; nothing here throws or trusts the sizes a file declares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

inline constexpr int kMaxPictureSide = 4096;

enum class PictureFormat { kUnknown, kPng, kJpeg };
PictureFormat SniffPictureFormat(std::string_view bytes);

struct DecodedPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // top row first
  std::string error;               // empty: decoded
  bool ok() const { return error.empty(); }
};

// The header is read first, so a picture too large is refused before any
// pixel memory is taken.
DecodedPicture DecodePicture(std::string_view bytes);

}  // namespace ps
