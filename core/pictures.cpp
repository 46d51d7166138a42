/*
 * Ends a picture as ready with pixels or failed with an error: the first Succeed or Fail counts,
 * and later calls change nothing.
 */
#include "core/pictures.h"

#include <utility>

namespace ps {

void Picture::Succeed(int width, int height, std::vector<std::uint8_t> rgba) {
  if (done()) return;
  width_ = width, height_ = height;
  pixels_ = std::move(rgba);
  state_ = State::kReady;
}

void Picture::Fail(std::string error) {
  if (done()) return;
  error_ = std::move(error);
  state_ = State::kFailed;
}

PicturePtr OfflinePictures::Fetch(const std::string& url, HttpLimits) {
  auto p = std::make_shared<Picture>(url);
  p->Fail("no picture client");
  return p;
}

}  // namespace ps
