// The ad page host on the runtime's own clock, ticked by hand: what shows
// when, what the network hears, and the game standing still underneath.
#include "platform/adpages/page_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio.h"
#include "core/input.h"
#include "core/runtime.h"
#include "core/ui.h"
#include "platform/adpages/ad_pages.h"

namespace ps {
namespace {

// Run turns seconds into ticks with its own 60, so the two rates have to change together or the
// times in these tests stop being seconds.
constexpr float kFrame = 1.0f / 60.0f;
namespace names = ad_page_names;

// What a game component under the page hears and reads.
class Probe : public Component {
 public:
  // One entry for each focus call, in order, so comparing the whole list also catches a call made
  // twice.
  std::vector<bool> focus;
  int escapes = 0, upHeld = 0;
  void OnApplicationFocus(bool f) override { focus.push_back(f); }
  void Update() override {
    if (runtime().input().GetKeyDown(Key::kEscape)) ++escapes;
    if (runtime().input().GetKey(Key::kUp)) ++upHeld;
  }
};

// Drives the host only through its public calls, rt's ticks and taps on controls looked up by
// name. The callbacks from Recorder and the counts in Probe are what the tests read back.
class PageHostTest : public ::testing::Test {
 protected:
  PageHostTest() {
    probe = &rt.CreateObject("game").AddComponent<Probe>();
    host = MakeAdPageHost(rt);
    rt.Tick(kFrame);
  }
  // All three callbacks write to one list, so a comparison checks their order and number as well
  // as their presence. They capture the fixture, which has to outlive the page that holds them.
  AdPageCallbacks Recorder() {
    return {[this] { events.push_back("opened"); }, [this] { events.push_back("completed"); },
            [this](bool done) { events.push_back(done ? "closed(true)" : "closed(false)"); }};
  }
  // Real time passing, frame by frame.
  void Run(float seconds) {
    // Adding a half rounds to the nearest frame, so a product that lands just under a whole number
    // loses no tick: 2.5 seconds are 150 ticks.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) rt.Tick(kFrame);
  }
  // Null when no object of that name is found and also when it has no Button; the tests read null
  // as "not on show".
  Button* Control(const char* name) {
    GameObject* o = rt.Find(name);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  // False without a click when the control is not on show, so a test can expect a tap to fail as
  // well as to work.
  bool Tap(const char* name) {
    Button* b = Control(name);
    return b && b->Click();
  }
  // Holds the key for exactly one tick, so each call also moves the page's time on by a frame. The
  // release is set after the tick, which leaves the next call a fresh press.
  void BackKey() {
    rt.input().SetKey(Key::kEscape, true);
    rt.Tick(kFrame);
    rt.input().SetKey(Key::kEscape, false);
  }
  std::string CountdownText() {
    GameObject* o = rt.Find(names::kCountdown);
    return o ? o->GetComponent<Text>()->text : "(none)";
  }

  // Declared before host and so destroyed after it: the host always goes while its runtime is
  // alive in these tests. PageHostTeardown tries the other order.
  Runtime rt;
  Probe* probe = nullptr;
  std::unique_ptr<AdPageHost> host;
  std::vector<std::string> events;
};

// Each page from open to closed: when its controls show, what it reports.
TEST_F(PageHostTest, PagesRunTheirTimeAndReportHowTheyEnded) {
  using Events = std::vector<std::string>;
  enum class End { kClose, kSkip, kBackKey };
  struct Case {
    const char* what;
    AdPageKind kind;
    float seconds;
    const char* firstControl;  // shown from the start (nullptr: none)
    // Negative when the player leaves before it would appear; the loop then runs straight to endAt
    // and skips the checks on the close control.
    float closeAt;             // when adCloseBtn appears
    float endAt;               // when the player ends it
    End end;
    Events expected;
  };
  const Case cases[] = {
      {"card, closed",
       AdPageKind::kInterstitial,
       0,
       nullptr,
       2.5f,
       4,
       End::kClose,
       {"opened", "closed(true)"}},
      {"card, back key once closable",
       AdPageKind::kInterstitial,
       0,
       nullptr,
       2.5f,
       3,
       End::kBackKey,
       {"opened", "closed(true)"}},
      {"video watched",
       AdPageKind::kInterstitialVideo,
       5,
       nullptr,
       5,
       6,
       End::kClose,
       {"opened", "completed", "closed(true)"}},
      {"rewarded watched",
       AdPageKind::kRewardedVideo,
       4,
       names::kSkip,
       4,
       4.5f,
       End::kClose,
       {"opened", "completed", "closed(true)"}},
      {"rewarded skipped",
       AdPageKind::kRewardedVideo,
       4,
       names::kSkip,
       -1,
       2,
       End::kSkip,
       {"opened", "closed(false)"}},
      {"rewarded, back key in the countdown",
       AdPageKind::kRewardedVideo,
       4,
       names::kSkip,
       -1,
       1,
       End::kBackKey,
       {"opened", "closed(false)"}},
  };
  // All cases share one host, so each also needs the page before it to be wholly gone, or its own
  // show would be refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    ASSERT_TRUE(host->ShowFullScreen(c.kind, "admob", "unit-1", c.seconds, Recorder()));
    EXPECT_TRUE(events.empty()) << "opened comes with the next frame, not inside the call";
    rt.Tick(kFrame);
    EXPECT_EQ(events, Events{"opened"});
    EXPECT_EQ(c.firstControl != nullptr, Control(names::kSkip) != nullptr);
    EXPECT_EQ(Control(names::kClose), nullptr);
    EXPECT_FALSE(Tap(names::kClose)) << "a hidden close control takes no tap";

    // The arrival of the close control is bracketed, not pinned to a frame. For "video watched" it
    // must be missing at 4.9 s and there at 6 s. One frame has already been ticked, hence the
    // minus kFrame: 293 more frames make 4.9 s, then 66 make 6 s.
    const float until = c.closeAt > 0 ? c.closeAt - 0.1f : c.endAt;
    Run(until - kFrame);
    EXPECT_EQ(Control(names::kClose), nullptr) << "at " << until;
    if (c.closeAt > 0) {
      Run(c.endAt - until);
      EXPECT_NE(Control(names::kClose), nullptr) << "at " << c.endAt;
      EXPECT_EQ(Control(names::kSkip), nullptr) << "no skip once the video has run";
    }
    switch (c.end) {
      case End::kClose:
        EXPECT_TRUE(Tap(names::kClose));
        break;
      case End::kSkip:
        EXPECT_TRUE(Tap(names::kSkip));
        break;
      case End::kBackKey:
        BackKey();
        break;
    }
    // Runs well past the time the video would have ended. The skipped one closes at 2 s of 4 and
    // gets 5 s more, so a late "completed" or a second close would show up as an extra event.
    Run(c.seconds + 1);  // a closed video's end never comes
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(host->FullScreenUp());
    EXPECT_EQ(rt.Find(names::kPage), nullptr);
  }
}

// Unlike the rewarded video, this one offers no skip, so at the second frame the back key has
// nothing to stand in for. The page is then still up about one second into its three.
TEST_F(PageHostTest, BackKeyWithNoControlInSightDoesNothing) {
  host->ShowFullScreen(AdPageKind::kInterstitialVideo, "video", "v", 3, Recorder());
  rt.Tick(kFrame);
  BackKey();
  Run(1);
  EXPECT_TRUE(host->FullScreenUp());
  EXPECT_EQ(events, std::vector<std::string>{"opened"});
}

TEST_F(PageHostTest, VideosCountTheSecondsLeftDown) {
  host->ShowFullScreen(AdPageKind::kInterstitialVideo, "video", "v", 5, Recorder());
  // Read before any tick: the text is filled in by the show itself, although "opened" waits for a
  // frame.
  EXPECT_EQ(CountdownText(), "Video ends in 5");
  Run(2.5f);
  // Seconds left are rounded up: 2.5 s remain of 5, and the text says 3 while the bar stands at
  // one half.
  EXPECT_EQ(CountdownText(), "Video ends in 3");
  const Image& bar = *rt.Find(names::kProgress)->GetComponent<Image>();
  EXPECT_NEAR(bar.fillAmount, 0.5f, 0.02f);
  Run(3);
  // 5.5 s have passed of 5, so the bar has to stop at 1 and not go on to 1.1.
  EXPECT_NEAR(bar.fillAmount, 1, 1e-6);
  Tap(names::kClose);

  // No tick comes between the tap and this show, so closing must free the host at once, and the
  // lookup by name must find the new page's text.
  host->ShowFullScreen(AdPageKind::kRewardedVideo, "video", "r", 3, Recorder());
  EXPECT_EQ(CountdownText(), "Reward in 3 s");
  Run(3.1f);
  EXPECT_EQ(CountdownText(), "Reward earned");
}

TEST_F(PageHostTest, OnePageAtATime) {
  ASSERT_TRUE(host->ShowFullScreen(AdPageKind::kInterstitial, "admob", "a", 0, Recorder()));
  std::vector<std::string> second;
  AdPageCallbacks refused{[&] { second.push_back("opened"); }, [&] { second.push_back("done"); },
                          [&](bool) { second.push_back("closed"); }};
  EXPECT_FALSE(host->ShowFullScreen(AdPageKind::kRewardedVideo, "video", "b", 1, refused));
  Run(3);
  Tap(names::kClose);
  // The refused video was 1 s long, so had it been queued behind the first page it would have
  // opened and ended by now.
  Run(2);
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(rt.FindAll(names::kPage).size(), 0u);
  // The same request is taken once the first page has closed: a refusal leaves nothing behind.
  EXPECT_TRUE(host->ShowFullScreen(AdPageKind::kRewardedVideo, "video", "b", 1, refused));
}

// The game under the page: its clock, sound, focus and keys, and all of it
// as it was afterwards, whatever it was.
TEST_F(PageHostTest, TheGameStandsStillUnderAPageAndGoesOnAsItWas) {
  // The second case is a game already paused and muted, which must not be woken by the close; the
  // third has values that no fixed default would give back.
  struct Case {
    float timeScale, volume;
  } cases[] = {{1, 1}, {0, 0}, {0.5f, 0.3f}};
  for (const Case c : cases) {
    SCOPED_TRACE(c.timeScale);
    // Both sources loop, so neither can run out while the page is up; a change in their state is
    // the page's doing.
    GameObject& sounds = rt.CreateObject("sounds");
    auto& music = sounds.AddComponent<AudioSource>();
    music.loop = true;
    music.Play();
    auto& muted = sounds.AddComponent<AudioSource>();
    muted.loop = true;
    muted.Play();
    muted.Pause();  // the game's own pause stays
    rt.clock().timeScale = c.timeScale;
    rt.SetMasterVolume(c.volume);
    probe->focus.clear();
    probe->escapes = probe->upHeld = 0;
    rt.Tick(kFrame);

    host->ShowFullScreen(AdPageKind::kInterstitial, "admob", "a", 0, Recorder());
    // The focus loss reaches the game inside the show, before any tick.
    EXPECT_EQ(probe->focus, std::vector<bool>{false});
    const double gameTime = rt.clock().time;
    rt.input().SetKey(Key::kUp, true);
    // This is the page's first frame, before the card can be closed, so the page stays up and the
    // key must simply be kept from the game.
    BackKey();
    Run(3);
    EXPECT_EQ(rt.clock().time, gameTime);
    EXPECT_EQ(rt.clock().timeScale, 0);
    EXPECT_EQ(rt.masterVolume(), 0);
    EXPECT_TRUE(music.paused());
    EXPECT_EQ(probe->escapes, 0) << "the back key is the page's";
    EXPECT_EQ(probe->upHeld, 0) << "keys held are let go, as on a focus loss";
    // A tap where the game's controls are lands on the page.
    EXPECT_EQ(UiRaycast(rt, {100, 600}).graphic, rt.Find(names::kPage));

    Tap(names::kClose);
    // Read straight after the tap: time scale, volume, sound and focus are all back before the
    // next tick.
    EXPECT_EQ(rt.clock().timeScale, c.timeScale);
    EXPECT_EQ(rt.masterVolume(), c.volume);
    EXPECT_FALSE(music.paused());
    EXPECT_TRUE(muted.paused());
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));
    rt.Destroy(sounds);
    // Lets the key go and ticks once, so the next case does not begin with it held.
    rt.input().SetKey(Key::kUp, false);
    rt.Tick(kFrame);
  }
}

TEST_F(PageHostTest, WhatTheGameSetsUnderThePageIsWhatComesBack) {
  // A host that kept only the value from before the page would hand back 0.5 at the close, not the
  // 1 set later.
  rt.clock().timeScale = 0.5f;
  host->ShowFullScreen(AdPageKind::kInterstitial, "admob", "a", 0, Recorder());
  // Something still running under the page (an answer, a scene load) sets them.
  rt.clock().timeScale = 1;
  rt.SetMasterVolume(0.7f);
  // Gives the host a frame to take in the new values. Game time is read only after it, so the test
  // asks for a standstill from the next frame on.
  rt.Tick(kFrame);
  const double gameTime = rt.clock().time;
  rt.Tick(kFrame);
  EXPECT_EQ(rt.clock().time, gameTime);
  EXPECT_EQ(rt.masterVolume(), 0);
  Run(3);
  Tap(names::kClose);
  EXPECT_EQ(rt.clock().timeScale, 1);
  EXPECT_EQ(rt.masterVolume(), 0.7f);
}

TEST_F(PageHostTest, APageOutlivesASceneLoadAndTheNewSceneWaitsUnderIt) {
  // Filled in when the scene's builder runs, which is some time after Load is called; hence the
  // check for null before it is used.
  AudioSource* music = nullptr;
  rt.scenes().Register("Next", [&](Runtime& r) {
    auto& m = r.CreateObject("music").AddComponent<AudioSource>();
    // The new source starts by itself under a page that is already up, so pausing what was playing
    // at the opening is not enough.
    m.loop = m.playOnAwake = true;
    music = &m;
  });
  host->ShowFullScreen(AdPageKind::kRewardedVideo, "video", "r", 3, Recorder());
  rt.Tick(kFrame);
  rt.scenes().Load("Next");
  Run(1);
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->paused());
  EXPECT_EQ(rt.clock().timeScale, 0);
  // With the first tick and the second before it this makes about 3.5 s, past the video's 3,
  // though the game's time scale has been 0 throughout.
  Run(2.5f);
  EXPECT_TRUE(Tap(names::kClose)) << "the page went on with its time";
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "completed", "closed(true)"}));
  EXPECT_EQ(rt.clock().timeScale, 1);
  EXPECT_FALSE(music->paused());
}

TEST_F(PageHostTest, AHostGoingWithItsPageUpLeavesNoFrozenGame) {
  host->ShowFullScreen(AdPageKind::kRewardedVideo, "video", "r", 3, Recorder());
  rt.Tick(kFrame);
  probe->focus.clear();
  // Dropping the host gives the game its clock, sound and focus back but reports no close: the
  // events stay at "opened".
  host.reset();
  rt.Tick(kFrame);
  EXPECT_EQ(rt.clock().timeScale, 1);
  EXPECT_EQ(rt.masterVolume(), 1);
  EXPECT_EQ(probe->focus, std::vector<bool>{true});
  EXPECT_EQ(events, std::vector<std::string>{"opened"});
  EXPECT_EQ(rt.Find(names::kPageCanvas), nullptr);
  EXPECT_EQ(rt.FindAll(names::kSkip).size(), 0u);
}

// The reverse of the fixture's order, with a page and a banner both up. The host must stop
// counting them as shown when the runtime goes, and must not reach for it afterwards.
TEST(PageHostTeardown, ARuntimeGoingFirstLeavesTheHostHarmless) {
  std::unique_ptr<AdPageHost> host;
  {
    Runtime rt;
    host = MakeAdPageHost(rt);
    host->ShowFullScreen(AdPageKind::kInterstitial, "admob", "a", 0, {});
    host->ShowBanner("b", true);
  }
  EXPECT_FALSE(host->FullScreenUp());
  EXPECT_FALSE(host->BannerUp());
  host.reset();  // touches no runtime
}

TEST_F(PageHostTest, BannerSitsOnTheEdgeItIsAskedForAndLeavesTheGameRunning) {
  for (bool top : {true, false}) {
    SCOPED_TRACE(top);
    host->ShowBanner("banner-unit", top);
    rt.Tick(kFrame);
    EXPECT_TRUE(host->BannerUp());
    ASSERT_EQ(rt.FindAll(names::kBanner).size(), 1u) << "a second show replaces the strip";
    const UiRect r = ComputeRect(*rt.Find(names::kBanner));
    EXPECT_EQ(r.size().x, kBannerSize.x);
    EXPECT_EQ(r.size().y, kBannerSize.y);
    EXPECT_EQ(r.center().x, kReferenceCanvas.x / 2);
    // The canvas has y growing upwards, so a top strip ends at the canvas height and a bottom
    // strip starts at 0.
    EXPECT_EQ(top ? r.max.y : r.min.y, top ? kReferenceCanvas.y : 0);
    EXPECT_EQ(rt.clock().timeScale, 1);
    EXPECT_TRUE(probe->focus.empty());
  }
  host->HideBanner();
  rt.Tick(kFrame);
  EXPECT_FALSE(host->BannerUp());
  EXPECT_EQ(rt.Find(names::kBanner), nullptr);
}

TEST_F(PageHostTest, AFullScreenPageCoversTheBanner) {
  host->ShowBanner("banner-unit", true);
  host->ShowFullScreen(AdPageKind::kInterstitial, "admob", "a", 0, Recorder());
  const UiRect banner = ComputeRect(*rt.Find(names::kBanner));
  // The ray gives the graphic on top, so at the banner's centre it has to be a part of the page,
  // or taps there would reach the banner.
  EXPECT_EQ(UiRaycast(rt, banner.center()).graphic->name(), "adTopBar");
}

TEST_F(PageHostTest, AVideoOfNoLengthPlaysTheUsualOne) {
  // Every ordered comparison with NaN is false, so a test written as seconds <= 0 would catch the
  // first two and let the third through.
  for (float seconds : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    events.clear();
    host->ShowFullScreen(AdPageKind::kRewardedVideo, "video", "r", seconds, Recorder());
    // Half a second short of the default length nothing has ended; the Run(1) below carries it
    // half a second past.
    Run(PageHost::kDefaultVideoSeconds - 0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    Run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "completed"}));
    Tap(names::kClose);
  }
}

}  // namespace
}  // namespace ps
