// A scripted picture client for game-code tests: each address is given how
// its fetch ends (ready with a size, failed, or never), at once or after
// some real time as the polled client would end it. An address with no
// script fails. Every fetch is recorded in order, with its limits.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/pictures.h"
#include "core/runtime.h"
#include "core/trace.h"

namespace ps::testing {

class FakePictures : public Pictures {
 public:
  struct Answer {
    enum Kind { kReady, kFailed, kPending } kind = kReady;
    int width = 320, height = 180;
    double seconds = 0;  // real time before it ends
  };
  static Answer Ready(int w = 320, int h = 180, double seconds = 0) {
    return {Answer::kReady, w, h, seconds};
  }
  static Answer Failed(double seconds = 0) { return {Answer::kFailed, 0, 0, seconds}; }
  static Answer Pending() { return {Answer::kPending, 0, 0, 0}; }

  void Script(const std::string& url, Answer a) { answers_[url] = a; }

  struct Fetched {
    std::string url;
    HttpLimits limits;
  };
  const std::vector<Fetched>& fetched() const { return fetched_; }
  std::vector<std::string> urls() const {
    std::vector<std::string> out;
    for (const auto& f : fetched_) out.push_back(f.url);
    return out;
  }

  PicturePtr Fetch(const std::string& url, HttpLimits limits) override {
    fetched_.push_back({url, limits});
    if (auto it = cache_.find(url); it != cache_.end()) return it->second.picture;
    auto p = std::make_shared<Picture>(url);
    auto it = answers_.find(url);
    const Answer a = it == answers_.end() ? Failed() : it->second;
    cache_[url] = {p, a, Runtime::Get().clock().unscaledTime};
    End(cache_[url], Runtime::Get().clock().unscaledTime);
    return p;
  }
  PicturePtr Find(std::string_view url) const override {
    auto it = cache_.find(std::string(url));
    return it != cache_.end() && it->second.picture->ready() ? it->second.picture : nullptr;
  }
  void Poll() override {
    const double now = Runtime::Get().clock().unscaledTime;
    for (auto& [url, e] : cache_) End(e, now);
  }

 private:
  struct Entry {
    std::shared_ptr<Picture> picture;
    Answer answer;
    double started = 0;
  };
  static void End(Entry& e, double now) {
    if (e.picture->done() || e.answer.kind == Answer::kPending) return;
    if (now - e.started + 1e-9 < e.answer.seconds) return;
    // Traced as the real client traces what it ends.
    if (e.answer.kind == Answer::kFailed) {
      e.picture->Fail("scripted failure");
      trace::Emit("picture",
                  {{"url", e.picture->url()}, {"ok", false}, {"error", "scripted failure"}});
      return;
    }
    const auto w = static_cast<std::size_t>(e.answer.width),
               h = static_cast<std::size_t>(e.answer.height);
    e.picture->Succeed(e.answer.width, e.answer.height, std::vector<std::uint8_t>(w * h * 4, 200));
    trace::Emit("picture", {{"url", e.picture->url()}, {"ok", true}});
  }

  std::map<std::string, Answer> answers_;
  std::map<std::string, Entry> cache_;
  std::vector<Fetched> fetched_;
};

}  // namespace ps::testing
