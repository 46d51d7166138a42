/*
 * Runs a decoder on one background thread, fed by a queue and emptied by polling. A job passes
 * from jobs_ through busy_ to done_, each change made under mutex_, so outstanding() counts it at
 * every stage. Only the decode and the release of its source run unlocked.
 */
#include "platform/pictures/decode_worker.h"

#include <chrono>
#include <exception>
#include <string>

namespace ps {

DecodeWorker::DecodeWorker(Decoder decoder)
    : decoder_(std::move(decoder)), thread_([this] { Run(); }) {}

DecodeWorker::~DecodeWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void DecodeWorker::Add(std::uint64_t id, HttpRequestPtr source) {
  {
    std::lock_guard lock(mutex_);
    jobs_.emplace_back(id, std::move(source));
  }
  wake_.notify_one();
}

std::vector<DecodeWorker::Result> DecodeWorker::TakeDone() {
  std::lock_guard lock(mutex_);
  return std::exchange(done_, {});
}

std::size_t DecodeWorker::outstanding() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + busy_ + done_.size();
}

void DecodeWorker::WaitUntilDecoded(double seconds) {
  std::unique_lock lock(mutex_);
  // A timeout is not reported; finished results stay in done_ until TakeDone.
  decoded_.wait_for(lock, std::chrono::duration<double>(seconds),
                    [this] { return jobs_.empty() && busy_ == 0; });
}

void DecodeWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Tested before the queue is read, so stopping wins over waiting jobs.
    if (stopping_) return;
    auto [id, source] = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = 1;
    lock.unlock();
    DecodedPicture picture;
    try {
      picture = decoder_(source->body());
    } catch (const std::exception& e) {  // out of memory, most likely
      picture = {};
      picture.error = std::string("cannot decode (") + e.what() + ")";
    }
    source.reset();  // the body goes as soon as it is read
    lock.lock();
    busy_ = 0;
    done_.emplace_back(id, std::move(picture));
    decoded_.notify_all();
  }
}

}  // namespace ps
