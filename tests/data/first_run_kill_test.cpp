#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/log.h"
#include "core/runtime.h"
#include "data/pref_set_up_manager.h"
#include "platform/store/sqlite_prefs.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaults = 34;

// Passes everything on, and kills its own process once `writes_before_kill`
// writes have returned: the moment a player's first start is cut short.
class KillingPrefs : public Prefs {
 public:
  KillingPrefs(Prefs& inner, int writes_before_kill) : inner_(inner), left_(writes_before_kill) {}
  int GetInt(std::string_view k, int f) const override { return inner_.GetInt(k, f); }
  float GetFloat(std::string_view k, float f) const override { return inner_.GetFloat(k, f); }
  std::string GetString(std::string_view k, std::string_view f) const override {
    return inner_.GetString(k, f);
  }
  void SetInt(std::string_view k, int v) override {
    Wrote([&] { inner_.SetInt(k, v); });
  }
  void SetFloat(std::string_view k, float v) override {
    Wrote([&] { inner_.SetFloat(k, v); });
  }
  void SetString(std::string_view k, std::string_view v) override {
    Wrote([&] { inner_.SetString(k, v); });
  }
  bool HasKey(std::string_view k) const override { return inner_.HasKey(k); }
  void DeleteKey(std::string_view k) override { inner_.DeleteKey(k); }
  void DeleteAll() override { inner_.DeleteAll(); }
  void BeginBatch() override { inner_.BeginBatch(); }
  void CommitBatch() override { inner_.CommitBatch(); }

 private:
  template <typename F>
  void Wrote(F write) {
    write();
    if (--left_ == 0) kill(getpid(), SIGKILL);
  }
  Prefs& inner_;
  int left_;
};

class FirstRunKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "parkshift-first-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
};

// A kill after any one of the defaults leaves none of them or all of them,
// and the next start then finds a complete store.
TEST_F(FirstRunKillTest, AKillBetweenDefaultsLeavesNoneOrAll) {
  for (int kill_after = 1; kill_after <= kDefaults; ++kill_after) {
    SCOPED_TRACE("killed after write " + std::to_string(kill_after));
    const std::string path = (dir_ / ("prefs" + std::to_string(kill_after))).string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      log::SetConsole(false);
      auto store = SqlitePrefs::Open(path);
      KillingPrefs prefs(*store, kill_after);
      Runtime rt;
      rt.SetPrefs(&prefs);
      rt.CreateObject("PrefSetUp").AddComponent<PrefSetUpManager>();
      _exit(0);  // the last write returned and the kill did not come
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    std::size_t kept = 0;
    {
      auto store = SqlitePrefs::Open(path);
      ASSERT_TRUE(store->persistent());
      for (const char* key : {"FirstTime", "Level", "Sound", "Music", "Bonus4NextTime",
                              "CurrentLives", "DailyChallenge", "RateTime"})
        kept += store->HasKey(key);
      const bool flagged = store->GetInt("FirstTime") > 0;
      EXPECT_TRUE(kept == 0 || kept == 8) << kept << " of 8 sampled defaults kept";
      EXPECT_EQ(flagged, kept == 8);

      // The next start, not killed, completes whatever the first left.
      Runtime rt;
      rt.SetPrefs(store.get());
      rt.CreateObject("PrefSetUp").AddComponent<PrefSetUpManager>();
    }
    auto store = SqlitePrefs::Open(path);
    EXPECT_EQ(store->GetString("Music"), "On");
    EXPECT_EQ(store->GetInt("DailyChallenge", -1), 0);
  }
}

}  // namespace
}  // namespace ps
