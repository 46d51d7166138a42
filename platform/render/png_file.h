// PNG pictures of frames, for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ps {

// `rgba` holds width * height pixels, top row first.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace ps
