/*
 * Synthesizes the clips by name and measures the raw samples: length, loudness, jumps and
 * distinctness. The table of names with their loop flags drives the first three tests, and the
 * flag decides which edge check a clip gets. The last two tests tie the synthesizer to its users,
 * comparing its stated lengths with the registered ones and looking up the clip of each audio
 * source found in two loaded scenes.
 */
#include "platform/desktop/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/audio.h"
#include "scenes/sounds.h"
#include "tests/support/test_game.h"

namespace ps {
namespace {

// The range is half open and cut at the end of the samples, so a `to` past the end is harmless and
// an empty range gives 0.
float Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  float p = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
  return p;
}

// The largest step between neighbouring samples: a click shows as a jump.
float LargestStep(const std::vector<float>& s) {
  float d = 0;
  for (std::size_t i = 1; i < s.size(); ++i) d = std::max(d, std::abs(s[i] - s[i - 1]));
  return d;
}

const std::vector<std::pair<std::string, bool>> kGameClips = {
    {"ButtonClick", false}, {"BeapSound", false},    {"StarSound", false}, {"CoinSound", false},
    {"PickUp", false},      {"ExplodeSound", false}, {"ButtonIn", false},  {"ButtonOut", false},
    {"EngineLoop", true},   {"Brake", false},        {"Crash", false},     {"EngineStart", false},
    {"MenuMusic", true},    {"WinMusic", false},     {"FailMusic", false},
};

TEST(SoundSynth, EveryClipTheGameNamesIsMadeAtItsStatedLengthAndIsAudible) {
  for (int rate : {44100, 22050}) {
    for (auto& [name, loops] : kGameClips) {
      const synth::ClipInfo* clip = synth::FindClip(name);
      ASSERT_NE(clip, nullptr) << name;
      std::vector<float> s = synth::Synthesize(name, rate);
      // The length is rounded to the nearest sample: a 0.5 s clip at 22050 Hz must have exactly
      // 11025.
      EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(clip->seconds * rate))) << name;
      EXPECT_GT(Peak(s, 0, s.size()), 0.2f) << name << " is (nearly) silent";
      EXPECT_LE(Peak(s, 0, s.size()), 1.0f) << name;
    }
  }
  EXPECT_TRUE(synth::Synthesize("NoSuchSound", 44100).empty());
}

TEST(SoundSynth, OneShotsStartAndEndAtRestAndLoopsJoinWithoutAClick) {
  constexpr int kRate = 44100;
  for (auto& [name, loops] : kGameClips) {
    std::vector<float> s = synth::Synthesize(name, kRate);
    ASSERT_FALSE(s.empty()) << name;
    // The seam of a loop, from last sample back to first, is judged against the largest step
    // inside the clip itself. The added 0.001 leaves room when that step is tiny.
    const float typicalStep = LargestStep(s);
    if (loops) {
      EXPECT_LE(std::abs(s.back() - s.front()), typicalStep * 1.5f + 1e-3f)
          << name << " jumps at its loop point";
    } else {
      EXPECT_LT(std::abs(s.front()), 0.05f) << name << " starts with a click";
      // 44100 / 1000 is 44 samples, so the last millisecond must already be quiet.
      EXPECT_LT(Peak(s, s.size() - kRate / 1000, s.size()), 0.05f) << name << " ends abruptly";
    }
  }
}

TEST(SoundSynth, DifferentNamesSoundDifferent) {
  std::set<std::vector<float>> distinct;
  // The set compares whole sample vectors, so two names that gave identical samples would count
  // once and leave fewer than 15.
  for (auto& [name, loops] : kGameClips) distinct.insert(synth::Synthesize(name, 8000));
  EXPECT_EQ(distinct.size(), kGameClips.size());
}

TEST(SoundSynth, LengthsAgreeWithTheSceneSoundResources) {
  // The scenes register their one-shot lengths too; timing must not depend
  // on which registration ran last.
  RegisterSoundResources();
  for (const char* name : {"ButtonClick", "BeapSound", "StarSound", "CoinSound", "PickUp",
                           "ExplodeSound", "ButtonIn", "ButtonOut"})
    EXPECT_FLOAT_EQ(audio_clips::Length(name), synth::FindClip(name)->seconds) << name;
}

TEST(SoundSynth, EverySourceInTheScenesNamesAClipThatIsMade) {
  for (const char* scene : {"Menu", "InGame"}) {
    testing::TestGame game;
    game.prefs().SetInt("Level", 1);
    game.Load(scene);
    int sources = 0;
    for (Component* c : game.rt().components()) {
      auto* src = dynamic_cast<AudioSource*>(c);
      if (!src) continue;
      ++sources;
      const synth::ClipInfo* clip = synth::FindClip(src->clip);
      ASSERT_NE(clip, nullptr) << scene << ": " << src->gameObject().name() << " plays \""
                               << src->clip << "\", which is never made";
      EXPECT_EQ(clip->music, src->isMusic) << scene << ": " << src->clip;
    }
    // Without this a scene that loaded no sources would pass with nothing checked.
    EXPECT_GT(sources, 0) << scene;
  }
}

}  // namespace
}  // namespace ps
