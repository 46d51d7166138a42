/*
 * Steps a runtime by fixed frames of 1/60 s and watches when sounds end. One test follows a sound
 * that destroys its own object, with the game paused; the other covers pitch, looping and
 * stopping.
 */
#include "core/audio.h"

#include <gtest/gtest.h>

#include "core/runtime.h"

namespace ps {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(Audio, OneShotSoundRemovesItselfAfterItsClipInRealTime) {
  Runtime rt;
  rt.clock().timeScale = 0;  // a sound plays out even while the game is paused
  // Half a second passes first, as long as the clip itself, so a sound timed from the runtime's
  // start would already be over.
  for (int i = 0; i < 30; ++i) rt.Tick(kFrame);
  audio_clips::Register("horn", 0.5f);
  GameObject& sound = rt.CreateObject("horn sound");
  AudioSource& src = sound.AddComponent<AudioSource>();
  src.clip = "horn";
  sound.AddComponent<PlayOnceAndDestroy>();

  // 27 frames are 0.45 s, just inside the 0.5 s clip; six more make 0.55 s.
  for (int i = 0; i < 27; ++i) rt.Tick(kFrame);
  ASSERT_NE(rt.Find("horn sound"), nullptr);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(src.playCount(), 1u);
  for (int i = 0; i < 6; ++i) rt.Tick(kFrame);
  EXPECT_EQ(rt.Find("horn sound"), nullptr);
}

TEST(Audio, PitchShortensAClipAndLoopsNeverEnd) {
  Runtime rt;
  audio_clips::Register("engine", 1.0f);
  AudioSource& src = rt.CreateObject("car").AddComponent<AudioSource>();
  src.clip = "engine";
  src.pitch = 2;
  src.Play();
  // Pitch 2 halves the 1 s clip to 30 frames, so it plays at 28 and is over at 32.
  for (int i = 0; i < 28; ++i) rt.Tick(kFrame);
  EXPECT_TRUE(src.isPlaying());
  for (int i = 0; i < 4; ++i) rt.Tick(kFrame);
  EXPECT_FALSE(src.isPlaying());
  src.loop = true;
  // Looping revives the finished source without another Play().
  EXPECT_TRUE(src.isPlaying());
  src.Stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.playTime(), -1);
}

}  // namespace
}  // namespace ps
