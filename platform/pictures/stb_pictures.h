// The picture client: each address is downloaded through the game's Http
// under the limits of its first fetch, decoded on a thread of its own
// (picture_decode.h: JPEG and PNG, at most 4096 on a side) and ended on the
// main thread in Poll, traced as "picture" and, when it fails, logged once.
//
// A fetch of an address ready or under way returns that picture; a failed
// one is forgotten as it ends, so a later fetch downloads it again. Ready
// pictures stay for Find. Those that nobody else holds any more are kept
// up to `idleBytes` of pixels (64 MiB: one picture of the largest size),
// the least recently fetched or found going first past that; a picture
// somebody holds is never dropped. The download caps bound what is read,
// and one decode runs at a time, so memory stays bounded too.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "core/http.h"
#include "core/pictures.h"
#include "platform/pictures/picture_decode.h"

namespace ps {

class DecodeWorker;

class StbPictures : public Pictures {
 public:
  static constexpr std::size_t kIdleBytes = std::size_t{64} << 20;
  using Decoder = std::function<DecodedPicture(std::string_view)>;

  // `http` must outlive this. `decoder` runs on the worker thread (tests
  // give their own).
  explicit StbPictures(Http& http, std::size_t idleBytes = kIdleBytes,
                       Decoder decoder = DecodePicture);
  // Pictures still pending fail as "cancelled".
  ~StbPictures() override;
  StbPictures(const StbPictures&) = delete;
  StbPictures& operator=(const StbPictures&) = delete;

  PicturePtr Fetch(const std::string& url, HttpLimits limits) override;
  PicturePtr Find(std::string_view url) const override;
  void Poll() override;

  // Waits at most `seconds` while decodes are out; for a headless loop,
  // whose frames take no wall time (as Http::WaitForActivity).
  void WaitForDecodes(double seconds);

  struct Counts {
    std::size_t downloadsStarted = 0;  // in all
    std::size_t downloading = 0, decoding = 0;
    std::size_t readyBytes = 0;  // pixels of the ready pictures kept
    std::size_t idleBytes = 0;   // of those, nobody else holds
  };
  Counts counts() const;

 private:
  struct Entry {
    std::shared_ptr<Picture> picture;
    HttpRequestPtr request;  // while downloading
    std::uint64_t id = 0;
    mutable std::uint64_t lastUse = 0;
  };
  using Entries = std::map<std::string, Entry, std::less<>>;

  void End(Entries::iterator it, bool ok, int width, int height, std::vector<std::uint8_t> rgba,
           std::string error);
  void DropIdle();

  Http& http_;
  std::size_t idleCap_;
  std::unique_ptr<DecodeWorker> worker_;
  Entries entries_;
  std::map<std::uint64_t, std::string> decoding_;  // job id -> address
  std::set<std::string, std::less<>> logged_;
  std::uint64_t nextId_ = 1;
  std::size_t downloadsStarted_ = 0;
  mutable std::uint64_t useClock_ = 0;
};

}  // namespace ps
