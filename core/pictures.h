// Pictures fetched at run time by address (the studio's promotion art):
// downloaded through the runtime's Http under the caller's limits, decoded
// off the main thread (JPEG and PNG only; anything else, a broken file or
// one larger than 4096 on a side is a failed picture) and kept as pixels.
// A RawImage whose `texture` is a ready picture's address draws it: the
// UI renderer uploads it as a texture on first use. The client is polled
// once per frame on the main thread, after Http; with none installed the
// runtime's own fails every fetch at once. Await one with
// `co_await WaitUntil([&p] { return p->done(); })` (capture by reference:
// GCC 12 loses count of a shared_ptr copied into a co_await's operand).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/http.h"

namespace ps {

class Picture {
 public:
  enum class State { kPending, kReady, kFailed };

  explicit Picture(std::string url) : url_(std::move(url)) {}
  const std::string& url() const { return url_; }
  State state() const { return state_; }
  bool done() const { return state_ != State::kPending; }
  bool ready() const { return state_ == State::kReady; }
  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA, 8 bits a channel, the top row first; empty unless ready.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Why it failed; empty otherwise.
  const std::string& error() const { return error_; }

  // --- for the clients, on the main thread; each ends a picture once.
  void Succeed(int width, int height, std::vector<std::uint8_t> rgba);
  void Fail(std::string error);

 private:
  std::string url_;
  State state_ = State::kPending;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::string error_;
};

using PicturePtr = std::shared_ptr<const Picture>;

class Pictures {
 public:
  virtual ~Pictures() = default;
  // Starts the download of `url`; a fetch of an address already ready or
  // under way returns that picture.
  virtual PicturePtr Fetch(const std::string& url, HttpLimits limits) = 0;
  // The ready picture of `url`, or null (for the renderer).
  virtual PicturePtr Find(std::string_view url) const = 0;
  // Moves downloads and decodes on and ends those that are over.
  virtual void Poll() = 0;
};

// The pictures of a runtime with none installed: every fetch fails.
class OfflinePictures : public Pictures {
 public:
  PicturePtr Fetch(const std::string& url, HttpLimits limits) override;
  PicturePtr Find(std::string_view) const override { return nullptr; }
  void Poll() override {}
};

}  // namespace ps
