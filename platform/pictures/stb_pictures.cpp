/*
 * A picture moves through three stages, its entry staying in entries_: a request while
 * downloading, a job id in decoding_ while the worker decodes, then a ready picture kept for
 * reuse. Fetch starts the first stage, and Poll must be called repeatedly to move pictures on,
 * since only it and the destructor end them. End settles each outcome and DropIdle trims what
 * nobody holds.
 */
#include "platform/pictures/stb_pictures.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/trace.h"
#include "platform/pictures/decode_worker.h"

namespace ps {
namespace {

std::size_t Bytes(const Picture& p) { return p.pixels().size(); }

}  // namespace

StbPictures::StbPictures(Http& http, std::size_t idleBytes, Decoder decoder)
    : http_(http),
      idleCap_(idleBytes),
      worker_(std::make_unique<DecodeWorker>(std::move(decoder))) {}

StbPictures::~StbPictures() {
  // Members are destroyed in reverse order of declaration, which would put entries_ before the
  // worker, so the worker is reset by hand first.
  worker_.reset();
  for (auto& [url, e] : entries_)
    if (!e.picture->done()) e.picture->Fail("cancelled");
}

PicturePtr StbPictures::Fetch(const std::string& url, HttpLimits limits) {
  if (auto it = entries_.find(url); it != entries_.end()) {
    it->second.lastUse = ++useClock_;
    return it->second.picture;
  }
  Entry e;
  e.picture = std::make_shared<Picture>(url);
  e.id = nextId_++;
  // A counter, not a time: each fetch or find takes a larger number, so no two entries tie in
  // DropIdle's sort.
  e.lastUse = ++useClock_;
  PicturePtr out = e.picture;
  ++downloadsStarted_;
  e.request = http_.Get(url, limits);
  entries_.emplace(url, std::move(e));
  return out;
}

PicturePtr StbPictures::Find(std::string_view url) const {
  auto it = entries_.find(url);
  if (it == entries_.end() || !it->second.picture->ready()) return nullptr;
  it->second.lastUse = ++useClock_;
  return it->second.picture;
}

void StbPictures::Poll() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Taken before End, which erases the entry of a failed download and so invalidates `it`.
    auto next = std::next(it);
    Entry& e = it->second;
    if (e.request && e.request->done()) {
      HttpRequestPtr request = std::move(e.request);
      if (request->succeeded()) {
        decoding_.emplace(e.id, it->first);
        worker_->Add(e.id, std::move(request));
      } else {
        End(it, false, 0, 0, {}, request->error());
      }
    }
    it = next;
  }
  for (auto& [id, decoded] : worker_->TakeDone()) {
    auto job = decoding_.find(id);
    if (job == decoding_.end()) continue;
    auto it = entries_.find(job->second);
    decoding_.erase(job);
    if (it == entries_.end()) continue;
    const bool ok = decoded.ok();  // before the error is moved out
    End(it, ok, decoded.width, decoded.height, std::move(decoded.rgba), std::move(decoded.error));
  }
  DropIdle();
}

void StbPictures::End(Entries::iterator it, bool ok, int width, int height,
                      std::vector<std::uint8_t> rgba, std::string error) {
  // Copied, as the erase below destroys the key and the entry's hold on the picture, and both are
  // used after it.
  const std::string url = it->first;
  std::shared_ptr<Picture> picture = it->second.picture;
  if (ok) {
    picture->Succeed(width, height, std::move(rgba));
    trace::Emit("picture", {{"url", url}, {"ok", true}});
    return;
  }
  // Forgotten at once, so that the next fetch tries again.
  entries_.erase(it);
  picture->Fail(error);
  trace::Emit("picture", {{"url", url}, {"ok", false}, {"error", picture->error()}});
  // A missing promotion picture is ordinary (the first address of most
  // games has none, and a run without the studio server has none at all):
  // the debug log, as the configuration fetch, not the console.
  if (logged_.insert(url).second) log::Debug("picture " + url + " failed: " + picture->error());
}

void StbPictures::DropIdle() {
  std::vector<Entries::iterator> idle;
  std::size_t bytes = 0;
  // A use count of one means only the entry holds the picture. Iterators are collected, as a
  // copied pointer would raise that count.
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.picture->ready() && it->second.picture.use_count() == 1) {
      idle.push_back(it);
      bytes += Bytes(*it->second.picture);
    }
  if (bytes <= idleCap_) return;
  std::sort(idle.begin(), idle.end(),
            [](auto a, auto b) { return a->second.lastUse < b->second.lastUse; });
  // With a cap of 64 MiB and idle pictures of 30, 20 and 25, oldest first, the total is 75: the 30
  // goes, 45 is left and the loop stops.
  for (auto it : idle) {
    if (bytes <= idleCap_) break;
    bytes -= Bytes(*it->second.picture);
    entries_.erase(it);
  }
}

void StbPictures::WaitForDecodes(double seconds) {
  // Only waits: the pictures stay pending until the next Poll takes the results.
  if (!decoding_.empty()) worker_->WaitUntilDecoded(seconds);
}

StbPictures::Counts StbPictures::counts() const {
  Counts c;
  c.downloadsStarted = downloadsStarted_;
  c.decoding = decoding_.size();
  for (const auto& [url, e] : entries_) {
    if (e.request) ++c.downloading;
    if (!e.picture->ready()) continue;
    c.readyBytes += Bytes(*e.picture);
    if (e.picture.use_count() == 1) c.idleBytes += Bytes(*e.picture);
  }
  return c;
}

}  // namespace ps
