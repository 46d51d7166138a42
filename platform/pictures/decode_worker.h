// One thread that decodes downloaded bodies in the order given, so the
// main thread never does: jobs go in and results come out under a mutex,
// and the client takes the results in its Poll.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/http.h"
#include "platform/pictures/picture_decode.h"

namespace ps {

class DecodeWorker {
 public:
  using Decoder = std::function<DecodedPicture(std::string_view)>;
  using Result = std::pair<std::uint64_t, DecodedPicture>;

  explicit DecodeWorker(Decoder decoder);
  // Ends after the decode under way; jobs not begun are dropped.
  ~DecodeWorker();
  DecodeWorker(const DecodeWorker&) = delete;
  DecodeWorker& operator=(const DecodeWorker&) = delete;

  // Decodes the body of `source`, a request that has ended (nothing writes
  // it any more, so the worker may read it).
  void Add(std::uint64_t id, HttpRequestPtr source);
  std::vector<Result> TakeDone();
  // Jobs given and not yet taken back.
  std::size_t outstanding() const;
  // Waits at most `seconds` until every job given is decoded.
  void WaitUntilDecoded(double seconds);

 private:
  void Run();

  Decoder decoder_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, decoded_;
  std::deque<std::pair<std::uint64_t, HttpRequestPtr>> jobs_;
  std::vector<Result> done_;
  std::size_t busy_ = 0;  // 1 while a decode runs
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the rest is set up
};

}  // namespace ps
