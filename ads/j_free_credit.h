// The free-coins page: its entries greyed once taken, and its own channel
// subscribe and watch-a-video offers, judged when the player comes back.
// The page object is shown by the ad display host (JAdsHandler) and hides
// itself by its close button; scenes/free_credit_page.cpp builds it.
#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/component.h"
#include "core/published.h"

namespace ps {

class Button;
class Text;

// Callbacks without arguments, added and removed by owner from any thread;
// an owner added twice is called once.
class SubscribedEvent {
 public:
  void Add(const void* owner, std::function<void()> fn);
  void Remove(const void* owner);
  bool HasListeners() const;
  void Raise();

 private:
  void RemoveLocked(const void* owner);
  mutable std::mutex mutex_;
  std::vector<std::pair<const void*, std::function<void()>>> listeners_;
};

class JFreeCredit : public Component, public Published<JFreeCredit> {
 public:
  // Raised when a channel subscription is confirmed.
  static inline SubscribedEvent OnSubscribed;

  Button* subscribeYT = nullptr;
  Button* signInG = nullptr;
  Button* signInF = nullptr;
  Button* watchBtn = nullptr;
  Text* coinsTxt = nullptr;  // the player's coins, as the page shows them
  std::array<std::string, 6> youTubeVideoUrl;

  std::string freeCreditType;  // "YouTubeBy", "YouTubeVideo" or ""
  float nativeOutTime = 0;
  int subscriptionCount = 0;

  void Awake() override;
  void OnEnable() override { CheckCreditStuff(); }
  // A page closed with an offer pending forgets it: a later return, much
  // later and from elsewhere, must not pay for it.
  void OnDisable() override { freeCreditType.clear(); }
  void Update() override;
  void OnApplicationFocus(bool focus) override;

  // Greys out the entries already taken (the video stays open).
  void CheckCreditStuff();
  void OnYoutubeSubscribeBy();
  void WatchYouTubeVideo();
  void SubscribeSuccessfully();
  void Close();

 private:
  void JudgeSubscribe(bool early);
  void JudgeVideo();
  int shownCoins_ = -1;
};

}  // namespace ps
