/*
 * Exercises the real sound path: loading the mixer library at run time, opening SDL audio on top
 * of it, and playing a synthesised clip. Failure is forced by asking for a library that does not
 * exist, and must come back as a null result with a readable reason.
 */
#include "platform/desktop/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/desktop/mixer_library.h"
#include "platform/desktop/sound_synth.h"

namespace ps {
namespace {

// Passed in place of the default library name; it must match nothing installed.
constexpr const char* kMissing = "libno_such_mixer.so.0";

TEST(MixerLibrary, LoadsEveryFunctionOrSaysWhyNot) {
  std::string why;
  const MixerLibrary* mix = MixerLibrary::Load(&why);
  ASSERT_NE(mix, nullptr) << why;
  // Every function pointer the sound code calls belongs in this list, so a new one should be added
  // here.
  EXPECT_TRUE(mix->OpenAudioDevice && mix->CloseAudio && mix->AllocateChannels &&
              mix->ReserveChannels && mix->QuickLoadRaw && mix->FreeChunk &&
              mix->PlayChannelTimed && mix->HaltChannel && mix->Playing && mix->Volume &&
              mix->Pause && mix->Resume);
  // Tried once, answered the same after.
  for (int i = 0; i < 2; ++i) {
    // Empty again on each round, so the second call has to give the reason too and not just the
    // null.
    std::string missing;
    EXPECT_EQ(MixerLibrary::Load(&missing, kMissing), nullptr);
    EXPECT_EQ(missing.rfind("no sound mixer (", 0), 0u) << missing;
    EXPECT_NE(missing.find(kMissing), std::string::npos) << missing;
  }
}

// Without the mixer the sound does not open and leaves SDL's audio as it was.
TEST(SdlAudio, WithoutTheMixerOpensNothing) {
  std::string why;
  EXPECT_EQ(SdlAudio::Open(&why, kMissing), nullptr);
  EXPECT_EQ(why.rfind("no sound mixer (", 0), 0u) << why;
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// Through the loaded functions a clip plays, loops and stops.
TEST(SdlAudio, PlaysThroughTheLoadedMixer) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, because changing the variable can invalidate the pointer getenv returned.
  const std::string saved = old ? old : "";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string why;
  std::unique_ptr<SdlAudio> audio = SdlAudio::Open(&why);
  // Restored before any skip or assertion can leave the test, so later tests see the original
  // setting.
  old ? ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
  // Only a machine without a sound system is excused; a mixer that fails to load still fails the
  // test.
  if (!audio && why.rfind("no sound system", 0) == 0) GTEST_SKIP() << why;
  ASSERT_NE(audio, nullptr) << why;
  ASSERT_FALSE(synth::Clips().empty());
  const std::string clip(synth::Clips().front().name);
  const int channel = audio->channelCount() - 1;
  EXPECT_FALSE(audio->Playing(channel));
  // Looping keeps the clip from running out before the checks below look at it.
  ASSERT_TRUE(audio->Start(channel, clip, AudioMirror::kPitchSteps, /*loop=*/true));
  EXPECT_TRUE(audio->Playing(channel));
  audio->SetVolume(channel, 0.5f);
  audio->SetPaused(channel, true);
  audio->SetPaused(channel, false);
  EXPECT_TRUE(audio->Playing(channel));
  audio->Halt(channel);
  EXPECT_FALSE(audio->Playing(channel));
  EXPECT_FALSE(audio->Start(channel, "no such clip", AudioMirror::kPitchSteps, false));
}

}  // namespace
}  // namespace ps
