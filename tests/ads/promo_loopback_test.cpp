// The promotions on the real picture client and HTTP client against the
// studio server on loopback, serving a folder made for each case from the
// pictures the build paints; frames run as the window's would, each
// taking the real time that has passed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/random.h"
#include "platform/http/curl_http.h"
#include "platform/pictures/stb_pictures.h"
#include "tests/ads/promo_hub.h"
#include "tests/platform/http/studio_process.h"

namespace ps {
namespace {

namespace fs = std::filesystem;
using testing::PromoHub;
using testing::PromoRecord;
using testing::Store;

const fs::path kPainted = PARKSHIFT_BINARY_DIR "/studio/images";

// Resident memory of this process, in bytes.
std::size_t Resident() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

class PromoLoopbackTest : public ::testing::Test {
 protected:
  PromoLoopbackTest() {
    root_ = fs::temp_directory_path() /
            ("parkshift-promo-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "images");
    fs::create_directories(root_ / "config");
  }
  ~PromoLoopbackTest() override {
    h.game.rt().SetPictures(nullptr);
    h.game.rt().SetHttp(nullptr);
    fs::remove_all(root_);
  }
  // `as` in the served folder is the painted picture `painted`.
  void Serve(const std::string& painted, const std::string& as) {
    fs::copy_file(kPainted / painted, root_ / "images" / as);
  }
  bool Start(std::vector<std::string> faults = {}) {
    server_ = std::make_unique<test::StudioProcess>(std::move(faults), root_.string());
    if (!server_->running()) return false;
    h.images = server_->Url("/images/");
    h.game.rt().SetHttp(&http_);
    h.game.rt().SetPictures(&pictures_);
    return true;
  }
  std::string Url(const std::string& name) { return h.images + name; }
  // Frames of the real time passed, until the pictures have settled.
  bool Settle(double wallLimit, std::size_t* peakResident = nullptr) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!(h.list().settled() && h.big().settled())) {
      if (Clock::now() - start > std::chrono::duration<double>(wallLimit)) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
      const auto now = Clock::now();
      h.game.rt().Tick(static_cast<float>(std::chrono::duration<double>(now - last).count()));
      last = now;
      if (peakResident) *peakResident = std::max(*peakResident, Resident());
    }
    return true;
  }

  PromoHub h;
  fs::path root_;
  CurlHttp http_;
  StbPictures pictures_{http_};
  std::unique_ptr<test::StudioProcess> server_;
};

TEST_F(PromoLoopbackTest, FallbacksMissingPicturesAndTheListAsThePlayerMeetsThem) {
  // The feature and big-ad games only by their regular pictures, the exit
  // game by none; five list games, the last without a picture.
  Serve("ferryb.jpg", "ferryb.jpg");
  Serve("tractor.jpg", "tractor.jpg");
  Serve("towtrucka.jpg", "g1L.jpg");
  Serve("ferryb.jpg", "g2L.jpg");
  Serve("tractorc.jpg", "g3L.jpg");
  Serve("planed.jpg", "g4L.jpg");
  ASSERT_TRUE(Start()) << server_->failure();
  JAdsHandler& host = h.Build(PromoRecord({.listGames = 5}));
  ASSERT_TRUE(Settle(30));

  JMoreGameList& list = h.list();
  EXPECT_EQ(list.featureSprite->texture, Url("ferryb.jpg"));
  ASSERT_NE(list.featureTexture->picture, nullptr);
  EXPECT_EQ(list.featureTexture->picture->width(), 512);
  EXPECT_TRUE(list.isExitPicReady) << "set though both exit addresses are missing";
  EXPECT_EQ(list.exitTexture->picture, nullptr);
  EXPECT_TRUE(h.big().canShow);

  host.ShowCBigAds();
  EXPECT_EQ(h.Shown(h.big().bigAdPic), Url("tractor.jpg"));
  EXPECT_EQ(h.big().bigAdPic->GetComponent<RectTransform>()->sizeDelta, (Vec2{1040, 585}));
  ASSERT_TRUE(h.Tap("closeBtn_BigAd"));

  host.ShowExitPage();
  EXPECT_TRUE(h.Up("exitPage_Promo"));
  EXPECT_FALSE(h.Up("exitSprite")) << "no picture, no picture slot";

  host.ShowExitPage2();
  for (int i = 1; i <= 4; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(h.Shown(list.exitPics[static_cast<std::size_t>(i - 1)]), Url("g" + n + "L.jpg"));
    ASSERT_TRUE(h.Tap("downloadBtn" + n));
    EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{Store("g" + n)});
  }
  EXPECT_EQ(list.moreGameSprite[4], nullptr);

  // The small promo's redraw: onto the failed fifth game it keeps g1.
  auto seedDrawing = [](int wanted) {
    for (std::uint64_t s = 1; s < 1000; ++s) {
      random::Seed(s);
      if (random::Range(0, 5) == wanted) return s;
    }
    return std::uint64_t{0};
  };
  ASSERT_EQ(h.small().adPic->texture, Url("g1L.jpg"));
  random::Seed(seedDrawing(4));
  host.HideAll();
  EXPECT_EQ(h.small().adPic->texture, Url("g1L.jpg"));
  random::Seed(seedDrawing(2));
  host.HideAll();
  EXPECT_EQ(h.small().adPic->texture, Url("g3L.jpg"));
}

struct Hostile {
  const char* name;
  const char* fault;
};

class PromoHostileServerTest : public PromoLoopbackTest,
                               public ::testing::WithParamInterface<Hostile> {};

TEST_P(PromoHostileServerTest, EveryPictureFailsAndNoPageShowsOne) {
  ASSERT_TRUE(Start({"--picture-fault", GetParam().fault})) << server_->failure();
  // Shorter limits than the studio's, so that a trickle ends soon.
  JAdsHandler& host = h.Build(PromoRecord({.listGames = 2}), [] {
    JMoreGameList::instance->pictureLimits.totalSeconds = 2;
    JAdsHandler::instance->_bigAd2017->pictureLimits.totalSeconds = 2;
  });
  const std::size_t before = Resident();
  std::size_t peak = before;
  ASSERT_TRUE(Settle(30, &peak));
  // The feature, exit and big-ad pictures load at once: three bodies held
  // to the cap (a growing buffer may take twice what it holds), where the
  // server sends 100 MiB each.
  EXPECT_LT(peak - before, 3 * 2 * promo::kPictureLimits.maxBytes + (std::size_t{16} << 20))
      << "memory grew past the caps";

  for (const auto& e : h.Of("picture")) EXPECT_FALSE(e["ok"].get<bool>()) << e.dump();
  EXPECT_FALSE(h.big().canShow);
  EXPECT_FALSE(h.small().canShow);
  EXPECT_FALSE(h.list().isMoreGameReady);
  host.ShowCBigAds();
  host.ShowCBannerAds();
  host.ShowExitPage2();
  EXPECT_FALSE(host.overlayUp());
  host.ShowMoreGame();
  EXPECT_EQ(h.TakeUrls(), std::vector<std::string>{testing::kDeveloperPage});
  host.ShowExitPage();
  EXPECT_FALSE(h.Up("exitSprite"));
}

INSTANTIATE_TEST_SUITE_P(Faults, PromoHostileServerTest,
                         ::testing::Values(Hostile{"trickle", "trickle"},
                                           Hostile{"hundred_mib", "huge"},
                                           Hostile{"not_a_picture", "html"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
