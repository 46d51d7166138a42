/*
 * Checks how AudioMirror carries the state of a Runtime's audio sources over to mixer channels. A
 * test changes sources through their own calls, runs Mirror(rt), and then reads what the fake
 * mixer was told, so every look at the mixer has to follow a Mirror. One channel is set apart for
 * music and the effects share the others. The tests cover who gets a channel, who loses it, and
 * how volume, pause, disabling and destruction reach it.
 */
#include "platform/desktop/audio_mirror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/audio.h"
#include "core/runtime.h"

namespace ps {
namespace {

// A mixer that only remembers what each channel was told.
class FakeMixer : public MixerChannels {
 public:
  struct Channel {
    std::string clip;
    bool playing = false;
    bool loop = false;
    bool paused = false;
    // Start fills a Channel by position, so a field added or moved here must be matched there.
    float volume = 1;
  };
  // Eight channels, one of them for music, leave seven for effects.
  std::vector<Channel> channels = std::vector<Channel>(8);

  int channelCount() const override { return static_cast<int>(channels.size()); }
  // The clip "Missing" stands for one that cannot play: it returns false and leaves the channel's
  // record as it was. A successful start overwrites the whole record, which also resets volume to
  // 1 and clears the pause.
  bool Start(int ch, const std::string& clip, int, bool loop) override {
    if (clip == "Missing") return false;
    channels[static_cast<std::size_t>(ch)] = {clip, true, loop, false, 1};
    return true;
  }
  // Only the flag is cleared. The clip name stays behind, so a name alone does not prove that a
  // channel sounds.
  void Halt(int ch) override { channels[static_cast<std::size_t>(ch)].playing = false; }
  bool Playing(int ch) const override { return channels[static_cast<std::size_t>(ch)].playing; }
  void SetVolume(int ch, float v) override { channels[static_cast<std::size_t>(ch)].volume = v; }
  void SetPaused(int ch, bool p) override { channels[static_cast<std::size_t>(ch)].paused = p; }
  // WinMusic is not listed here, so it counts as music only through the source's isMusic flag.
  bool IsMusicClip(const std::string& clip) const override { return clip == "MenuMusic"; }

  const Channel& music() const { return channels[AudioMirror::kMusicChannel]; }
};

class AudioMirrorTest : public ::testing::Test {
 protected:
  // Puts each source on an object of its own and leaves it silent until the test calls Play().
  AudioSource& Source(const std::string& clip, bool music, bool loop = true) {
    auto& s = rt.CreateObject(clip).AddComponent<AudioSource>();
    s.clip = clip;
    s.isMusic = music;
    s.loop = loop;
    return s;
  }
  // A negative channel means the source has none. Comparing the clip as well catches a channel
  // that is playing, but for another source.
  bool Sounds(const AudioSource& s) const {
    const int ch = mirror.ChannelOf(s);
    return ch >= 0 && mixer.channels[static_cast<std::size_t>(ch)].playing &&
           mixer.channels[static_cast<std::size_t>(ch)].clip == s.clip;
  }

  Runtime rt;
  FakeMixer mixer;
  // Declared after the mixer because it is built from it; members are constructed in this order.
  AudioMirror mirror{mixer};
};

TEST_F(AudioMirrorTest, EffectsNeverTakeTheMusicChannelEvenWhenAllOthersAreBusy) {
  std::vector<AudioSource*> effects;
  // Twelve looping effects compete for seven channels, so five must go without.
  for (int i = 0; i < 12; ++i) {
    effects.push_back(&Source("Effect" + std::to_string(i), false));
    effects.back()->Play();
  }
  mirror.Mirror(rt);
  auto sounding = [&] {
    std::vector<AudioSource*> out;
    for (AudioSource* e : effects)
      if (Sounds(*e)) out.push_back(e);
    return out;
  };
  const std::vector<AudioSource*> before = sounding();
  // Every other channel is in use; the effects past them are dropped, not queued.
  EXPECT_EQ(static_cast<int>(before.size()), mixer.channelCount() - 1);

  AudioSource& music = Source("WinMusic", true);
  music.Play();
  mirror.Mirror(rt);
  EXPECT_EQ(mirror.ChannelOf(music), AudioMirror::kMusicChannel);
  EXPECT_TRUE(Sounds(music));
  EXPECT_EQ(sounding(), before) << "the music cut an effect off";

  // Both calls come before the next Mirror, so the mirror meets the stop and the new play in a
  // single pass.
  effects[0]->Stop();
  effects[0]->Play();  // a free effect channel, never the music's
  mirror.Mirror(rt);
  EXPECT_TRUE(Sounds(*effects[0]));
  EXPECT_TRUE(Sounds(music));
}

TEST_F(AudioMirrorTest, ANewMusicReplacesTheOldOneUntilTheOldOneIsPlayedAgain) {
  // The menu's tune is music by its clip alone.
  AudioSource& menu = Source("MenuMusic", false);
  AudioSource& win = Source("WinMusic", true);
  AudioSource& click = Source("ButtonClick", false, false);
  menu.Play();
  click.Play();
  mirror.Mirror(rt);
  EXPECT_EQ(mirror.ChannelOf(menu), AudioMirror::kMusicChannel);

  win.Play();
  mirror.Mirror(rt);
  EXPECT_TRUE(Sounds(win));
  EXPECT_FALSE(Sounds(menu));
  EXPECT_TRUE(Sounds(click)) << "music changes never touch the effects";
  menu.Stop();  // the replaced music ending must not silence the new one
  mirror.Mirror(rt);
  EXPECT_TRUE(Sounds(win));
  menu.Play();
  mirror.Mirror(rt);
  ASSERT_TRUE(Sounds(menu));
  // The win music was never stopped, so this checks that a second Play() counts as new even on a
  // source already playing.
  win.Play();  // each new Play() takes the channel back
  mirror.Mirror(rt);

  win.Stop();
  mirror.Mirror(rt);
  // The menu music was replaced but never stopped. A second pass shows that it stays silent later
  // too, not just in the pass that ends the win music.
  mirror.Mirror(rt);
  EXPECT_FALSE(mixer.music().playing) << "the replaced music does not come back by itself";
  menu.Play();
  mirror.Mirror(rt);
  EXPECT_TRUE(Sounds(menu));

  // A music whose clip cannot play leaves the one playing alone.
  Source("Missing", true).Play();
  mirror.Mirror(rt);
  EXPECT_TRUE(Sounds(menu));
}

TEST_F(AudioMirrorTest, MusicFollowsItsSourceAndTheMasterVolume) {
  AudioSource& music = Source("MenuMusic", true);
  music.volume = 0.5f;
  music.Play();
  mirror.Mirror(rt);
  // Source volume 0.5 times master 1 gives 0.5; with the master at 0 the product is 0, yet the
  // channel keeps playing.
  EXPECT_FLOAT_EQ(mixer.music().volume, 0.5f);
  rt.SetMasterVolume(0);  // the sound switch, or the pause panel
  mirror.Mirror(rt);
  EXPECT_FLOAT_EQ(mixer.music().volume, 0);
  EXPECT_TRUE(mixer.music().playing);
  rt.SetMasterVolume(1);
  music.Pause();
  mirror.Mirror(rt);
  EXPECT_TRUE(mixer.music().paused);
  music.UnPause();
  mirror.Mirror(rt);
  EXPECT_FALSE(mixer.music().paused);

  // The music switch turns the source off and, when on again, plays it.
  music.SetEnabled(false);
  mirror.Mirror(rt);
  EXPECT_FALSE(mixer.music().playing);
  music.SetEnabled(true);
  if (!music.isPlaying()) music.Play();
  mirror.Mirror(rt);
  EXPECT_TRUE(Sounds(music));

  music.gameObject().SetActive(false);
  mirror.Mirror(rt);
  EXPECT_FALSE(mixer.music().playing);
  music.gameObject().SetActive(true);
  music.Play();
  mirror.Mirror(rt);
  // Without this the last check could pass merely because the music was already silent.
  ASSERT_TRUE(Sounds(music));
  rt.Destroy(music.gameObject());
  // The runtime gets a tick between the destroy and the mirror. From here on the source must not
  // be touched, so the check reads the mixer's channel instead.
  rt.Tick(1.0f / 60);
  mirror.Mirror(rt);
  EXPECT_FALSE(mixer.music().playing);
}

}  // namespace
}  // namespace ps
