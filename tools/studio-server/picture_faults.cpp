#include "picture_faults.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace studio {
namespace {

constexpr long long kHuge = 100LL << 20;  // 100 MiB

std::uint32_t Crc32(const std::string& bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void Be32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  Be32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  Be32(out, Crc32(body));
}

// A PNG's signature and header (RGBA, 8 bits) for a picture of w x h,
// then `idat` as its one data chunk: the chunks are well formed, so only
// what they say is wrong.
std::string Png(std::uint32_t w, std::uint32_t h, const std::string& idat) {
  std::string out = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Be32(ihdr, w);
  Be32(ihdr, h);
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", idat);
  Chunk(out, "IEND", "");
  return out;
}

// A body of `total` bytes: a PNG's first bytes, then filler.
bool SendFiller(std::size_t offset, std::size_t length, httplib::DataSink& sink) {
  static const std::string head = Png(64, 64, std::string(16, 'x'));
  static const std::string block(16 * 1024, 'x');
  if (offset < head.size()) return sink.write(head.data() + offset, head.size() - offset);
  return sink.write(block.data(), std::min(length, block.size()));
}

}  // namespace

bool ValidPictureFault(const std::string& kind) {
  for (const char* k : {"trickle", "huge", "huge-length", "html", "broken", "giant"})
    if (kind == k) return true;
  return false;
}

bool PictureFault(const httplib::Request& req, httplib::Response& res, const Options& o) {
  if (o.pictureFault.empty() || req.path.rfind("/images/", 0) != 0) return false;
  const std::string& kind = o.pictureFault;
  res.status = 200;
  if (kind == "trickle") {
    // 16 bytes every quarter second of a picture that never ends: past
    // any time limit, without a pause long enough to look dead.
    res.set_chunked_content_provider("image/png", [](std::size_t offset, httplib::DataSink& sink) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      return SendFiller(offset, 16, sink);
    });
  } else if (kind == "huge") {
    // Chunked, so no length warns the client.
    res.set_chunked_content_provider("image/png", [](std::size_t offset, httplib::DataSink& sink) {
      if (static_cast<long long>(offset) >= kHuge) {
        sink.done();
        return true;
      }
      return SendFiller(offset, static_cast<std::size_t>(kHuge) - offset, sink);
    });
  } else if (kind == "huge-length") {
    res.set_content_provider(static_cast<std::size_t>(kHuge), "image/png", SendFiller);
  } else if (kind == "html") {
    res.set_content(
        "<!DOCTYPE html>\n<html><head><title>Not found</title></head>"
        "<body><h1>This page has moved</h1></body></html>\n",
        "text/html");
  } else if (kind == "broken") {
    // A sound header over data that is no zlib stream.
    res.set_content(Png(64, 64, std::string(200, '\x55')), "image/png");
  } else if (kind == "giant") {
    // Small on the wire, 5000 x 5000 by its header (95 MiB of pixels).
    res.set_content(Png(5000, 5000, std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)),
                    "image/png");
  }
  return true;
}

}  // namespace studio
