// The picture client over the scripted network: one download per address,
// failures forgotten, decoding off the main thread, the idle cap.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "core/log.h"
#include "core/runtime.h"
#include "core/trace.h"
#include "platform/pictures/stb_pictures.h"
#include "tests/platform/pictures/picture_files.h"
#include "tests/support/fake_http.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

// These tests drive StbPictures through a Runtime and a FakeHttp, so replies come from a script
// and time moves only as frames are ticked. A test scripts a reply, calls Fetch, runs frames until
// the picture is done, then checks it against the client's counts, the requests sent and the
// trace. The fixture can swap in a client with another idle cap or decoder, and detaches the old
// one first. The final test repeats one fetch in fresh TestGame instances and compares their frame
// counts.
constexpr HttpLimits kLimits{15, 4 * 1024 * 1024};
const std::string kUrl = "http://studio.test/images/buse.jpg";

// The sink captures this object's address, so the destructor removes it before the lines go away.
struct PictureTrace {
  PictureTrace() {
    trace::SetSink([this](const nlohmann::json& j) {
      if (j["ev"] == "picture") lines.push_back(j);
    });
  }
  ~PictureTrace() { trace::SetSink(nullptr); }
  std::vector<nlohmann::json> lines;
};

class PicturesClient : public ::testing::Test {
 protected:
  void SetUp() override { Use(StbPictures::kIdleBytes); }
  // The assignment destroys the previous client, so the runtime lets go of its pointer first and
  // gets the new one last.
  void Use(std::size_t idleBytes, StbPictures::Decoder decoder = DecodePicture) {
    rt.SetPictures(nullptr);
    pictures = std::make_unique<StbPictures>(http, idleBytes, std::move(decoder));
    rt.SetHttp(&http);
    rt.SetPictures(pictures.get());
  }
  // A frame as the headless game runs one: decodes under way finish
  // before the next frame takes them.
  void Frame() {
    rt.Tick(1.0f / 60);
    pictures->WaitForDecodes(10);
  }
  // 1200 frames of 1/60 s make 20 s of game time, beyond the 15 s limit in kLimits. A failed
  // ASSERT here returns only from this helper, so callers still check the picture themselves.
  void RunUntilDone(const PicturePtr& p) {
    for (int i = 0; i < 1200 && !p->done(); ++i) Frame();
    ASSERT_TRUE(p->done()) << p->url() << " still pending";
  }
  // The returned pointer is the caller's hold on the picture; a caller that drops it leaves the
  // picture idle. Scripting the address on each call lets a later download of it succeed too.
  PicturePtr FetchReady(const std::string& url) {
    http.Script(url, {200, test::PngFile(16, 16), "", 0});
    PicturePtr p = pictures->Fetch(url, kLimits);
    RunUntilDone(p);
    EXPECT_TRUE(p->ready()) << p->error();
    return p;
  }

  Runtime rt;
  FakeHttp http;
  std::unique_ptr<StbPictures> pictures;
};

TEST_F(PicturesClient, AnAddressIsDownloadedOnceWhetherUnderWayOrReady) {
  PictureTrace trace;
  http.Script(kUrl, {200, test::PngFile(40, 20), "", 0.5});
  PicturePtr first = pictures->Fetch(kUrl, kLimits);
  // No frame runs between the two fetches, so this one meets a download still under way.
  PicturePtr again = pictures->Fetch(kUrl, kLimits);
  EXPECT_EQ(first, again);
  EXPECT_EQ(pictures->Find(kUrl), nullptr) << "not ready yet";
  RunUntilDone(first);
  ASSERT_TRUE(first->ready()) << first->error();
  EXPECT_EQ(first->width(), 40);
  EXPECT_EQ(first->height(), 20);
  EXPECT_EQ(first->pixels().size(), 40u * 20 * 4);

  EXPECT_EQ(pictures->Fetch(kUrl, kLimits), first);
  EXPECT_EQ(pictures->Find(kUrl), first);
  EXPECT_EQ(http.sent().size(), 1u);
  EXPECT_EQ(pictures->counts().downloadsStarted, 1u);
  // Three fetches but one download, so one trace line.
  ASSERT_EQ(trace.lines.size(), 1u);
  EXPECT_EQ(trace.lines[0]["url"], kUrl);
  EXPECT_EQ(trace.lines[0]["ok"], true);
}

TEST_F(PicturesClient, AFailedPictureIsForgottenSoALaterFetchTriesAgain) {
  PictureTrace trace;
  log::Capture logged;
  const std::string html = "http://studio.test/images/moved.png";
  http.Script(kUrl, {404, "no such picture\n", "", 0});
  http.Script(html, {200, "<!DOCTYPE html><html></html>", "", 0});
  for (int attempt = 1; attempt <= 2; ++attempt) {
    PicturePtr missing = pictures->Fetch(kUrl, kLimits);
    PicturePtr notPicture = pictures->Fetch(html, kLimits);
    RunUntilDone(missing);
    RunUntilDone(notPicture);
    EXPECT_EQ(missing->error(), "HTTP 404");
    EXPECT_EQ(notPicture->state(), Picture::State::kFailed);
    EXPECT_NE(notPicture->error().find("not a JPEG or PNG"), std::string::npos)
        << notPicture->error();
    EXPECT_TRUE(missing->pixels().empty());
    EXPECT_EQ(pictures->Find(kUrl), nullptr);
    // Two requests an attempt: 2 after the first, 4 after the second. A remembered failure would
    // leave the count at 2.
    EXPECT_EQ(http.sent().size(), 2u * attempt) << "a failed address is downloaded again";
  }
  ASSERT_EQ(trace.lines.size(), 4u);
  EXPECT_EQ(trace.lines[0]["ok"], false);
  EXPECT_EQ(trace.lines[0]["error"], "HTTP 404");
  // Every failure is traced, but the log is held to one line per address; each match adds 1 to the
  // sum.
  int lines = 0;
  for (const std::string& l : logged.lines()) lines += l.find(kUrl) != std::string::npos;
  EXPECT_EQ(lines, 1) << "an address that keeps failing is logged once";
}

TEST_F(PicturesClient, DecodesOffTheMainThreadWhileFramesGoOn) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<std::thread::id> decoder;
  Use(StbPictures::kIdleBytes, [&, released](std::string_view bytes) {
    // A promise takes a value once, so this decoder can serve a single picture.
    decoder.set_value(std::this_thread::get_id());
    // Held until the test lets go; a decode on the main thread would hold
    // the frames here for the whole wait.
    released.wait_for(std::chrono::seconds(10));
    return DecodePicture(bytes);
  });
  http.Script(kUrl, {200, test::PngFile(8, 8), "", 0});
  PicturePtr p = pictures->Fetch(kUrl, kLimits);
  std::future<std::thread::id> decoding = decoder.get_future();
  // Ticks directly, because Frame() would wait on the decode that is being held.
  for (int i = 0; i < 30; ++i) rt.Tick(1.0f / 60);
  // Wait until the worker has entered the decoder; without this the thread id and the decoding
  // count could be read too early.
  ASSERT_EQ(decoding.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_NE(decoding.get(), std::this_thread::get_id());
  EXPECT_FALSE(p->done()) << "the frames waited for the decode";
  EXPECT_EQ(pictures->counts().decoding, 1u);

  release.set_value();
  RunUntilDone(p);
  EXPECT_TRUE(p->ready()) << p->error();
}

TEST_F(PicturesClient, PicturesNobodyHoldsAreKeptUpToTheCapLeastRecentlyUsedFirst) {
  // One picture is 16 x 16 x 4 = 1024 bytes, so the cap below is 2048.
  const std::size_t one = 16 * 16 * 4;
  Use(2 * one);
  const std::string a = "http://studio.test/a.png", b = "http://studio.test/b.png",
                    c = "http://studio.test/c.png", held = "http://studio.test/held.png";
  FetchReady(a);
  FetchReady(b);
  EXPECT_NE(pictures->Find(a), nullptr);  // a is now used after b
  PicturePtr kept = FetchReady(held);
  // Now a, b and c are idle at 3072 bytes, one picture over the cap, while held is not counted
  // because kept holds it.
  FetchReady(c);
  Frame();

  EXPECT_EQ(pictures->Find(b), nullptr) << "the least recently used goes first";
  EXPECT_NE(pictures->Find(a), nullptr);
  EXPECT_NE(pictures->Find(c), nullptr);
  // Find counts as a use, so these calls also set the order for the next drop: a is now the oldest
  // and held the newest.
  EXPECT_EQ(pictures->Find(held), kept) << "a picture somebody holds stays";
  const StbPictures::Counts counts = pictures->counts();
  EXPECT_LE(counts.idleBytes, 2 * one);
  // Ready bytes include held pictures: a, c and held.
  EXPECT_EQ(counts.readyBytes, 3 * one);

  // Once let go it counts as idle, and the cap holds again.
  kept.reset();
  Frame();
  EXPECT_LE(pictures->counts().idleBytes, 2 * one);
  EXPECT_NE(pictures->Find(held), nullptr) << "the most recent stays";
  FetchReady(b);
  // The requests were a, b, held, c and b again.
  EXPECT_EQ(http.sent().size(), 5u) << "a dropped picture is downloaded again";
}

TEST_F(PicturesClient, PicturesStillPendingFailWhenTheClientGoes) {
  http.Script(kUrl, {200, test::PngFile(8, 8), "", 5});
  PicturePtr p = pictures->Fetch(kUrl, kLimits);
  Frame();
  // Detach before destroying, so the runtime is not left pointing at a dead client. The test's own
  // pointer keeps the picture readable afterwards.
  rt.SetPictures(nullptr);
  pictures.reset();
  EXPECT_TRUE(p->done());
  EXPECT_EQ(p->error(), "cancelled");
}

}  // namespace
}  // namespace ps

namespace ps {
namespace {

// The test game's frames wait for decodes under way, so a picture arrives
// on the same frame in every run however long the worker takes.
TEST(PicturesInTheTestGame, ArriveOnTheSameFrameEveryRun) {
  std::vector<std::uint64_t> frames;
  for (int run = 0; run < 3; ++run) {
    // Declared before the game, so it outlives it; both are new each run, so no picture carries
    // over.
    FakeHttp http;
    testing::TestGame game;
    game.UseNetwork(http);
    http.Script(kUrl, {200, test::PngFile(1024, 1024), "", 0.25});
    PicturePtr p = game.rt().pictures().Fetch(kUrl, kLimits);
    ASSERT_GE(game.RunUntil([&] { return p->done(); }, 5), 0);
    EXPECT_TRUE(p->ready()) << p->error();
    frames.push_back(game.rt().clock().frameCount);
  }
  EXPECT_EQ(frames[0], frames[1]);
  EXPECT_EQ(frames[0], frames[2]);
}

}  // namespace
}  // namespace ps
