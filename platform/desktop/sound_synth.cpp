/*
 * Makes each clip by running its recipe on a silent sample buffer. The Recipes table is the one
 * source: Clips and FindClip show its names, lengths and music flags, while Synthesize sizes a
 * Buffer from the entry, lets the entry's function add notes and noise, and takes the clamped
 * samples out. Recipes speak in seconds, and Buffer turns those into sample positions for the rate
 * asked for. Nothing but the two tables built on first use outlives a call, so the same name and
 * rate give the same samples.
 */
#include "platform/desktop/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "core/audio.h"

namespace ps::synth {
namespace {

constexpr double kTau = 6.283185307179586;

enum class Wave { kSine, kSquare, kTriangle, kSaw };

// Taking off the floor leaves the fraction of the current cycle, so a phase may grow without
// bound: 2.25 gives 0.25. The triangle starts at its peak of 1 and the saw at -1, so a note relies
// on its envelope to begin from silence.
double Osc(Wave w, double phase) {  // phase in cycles
  double f = phase - std::floor(phase);
  switch (w) {
    case Wave::kSine:
      return std::sin(kTau * f);
    case Wave::kSquare:
      return f < 0.5 ? 0.6 : -0.6;  // squares sound louder; keep them level with the rest
    case Wave::kTriangle:
      return 4 * std::abs(f - 0.5) - 1;
    case Wave::kSaw:
      return 2 * f - 1;
  }
  return 0;
}

// A fixed-seed noise source: the same sounds on every run.
class Noise {
 public:
  double Next() {
    // The multiply and add wrap modulo 2^64. The low bits of such a generator repeat after short
    // periods, so the top 24 are used: 0 to 2^24 - 1, divided by 2^23 and less 1, lands in [-1,
    // 1).
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 40) / static_cast<double>(1 << 23) - 1.0;
  }

 private:
  std::uint64_t state_ = 0x5eed;
};

class Buffer {
 public:
  Buffer(float seconds, int rate)
      : rate_(rate), samples_(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f) {}

  double seconds() const { return static_cast<double>(samples_.size()) / rate_; }

  // A note with short attack and release so it starts and ends at rest;
  // `slide` bends the pitch linearly to freq * slide by the note's end.
  void Note(Wave w, double freq, double start, double length, double amp, double slide = 1,
            double decay = 0) {
    // The samples between these two positions are added to, not replaced, so notes may overlap.
    // Index holds both within the buffer: a note that runs past the end is cut there, without its
    // release.
    std::size_t first = Index(start), last = Index(start + length);
    // Short notes shrink both ramps so that they still fit: at a length of 0.03 s the release is
    // 0.01 s instead of 0.02.
    const double attack = std::min(0.005, length / 4), release = std::min(0.02, length / 3);
    double phase = 0;
    for (std::size_t i = first; i < last; ++i) {
      double t = static_cast<double>(i - first) / rate_;
      double f = freq * (1 + (slide - 1) * t / length);
      // Phase is summed sample by sample because the pitch may slide; working it out as frequency
      // times time would bend the pitch by the wrong amount.
      phase += f / rate_;
      double env = std::min({1.0, t / attack, (length - t) / release});
      if (decay > 0) env *= std::exp(-decay * t);
      samples_[i] += static_cast<float>(amp * env * Osc(w, phase));
    }
  }

  // Noise through a one-pole low-pass whose cut-off (0..1) may change over
  // the burst; `decay` sets how fast it dies away.
  void NoiseBurst(double start, double length, double amp, double decay,
                  const std::function<double(double)>& cutoff) {
    std::size_t first = Index(start), last = Index(start + length);
    // A new source for each burst restarts the same sequence, so a clip does not depend on which
    // clips were made before it.
    Noise noise;
    double y = 0;
    const double release = std::min(0.03, length / 3);
    for (std::size_t i = first; i < last; ++i) {
      double t = static_cast<double>(i - first) / rate_;
      // Moves the output a fraction of the way to the next noise value: near 0 the result is dull
      // and quiet, at 1 the noise passes unchanged. The step is taken per sample, so the tone of a
      // burst also depends on the sample rate.
      y += cutoff(t / length) * (noise.Next() - y);
      double env = std::exp(-decay * t) * std::min({1.0, t / 0.002, (length - t) / release});
      samples_[i] += static_cast<float>(amp * env * y);
    }
  }

  void Each(const std::function<float(float, double)>& fn) {
    for (std::size_t i = 0; i < samples_.size(); ++i)
      samples_[i] = fn(samples_[i], static_cast<double>(i) / rate_);
  }

  std::vector<float> Take() {
    // Layers can add up beyond full scale: ExplodeSound mixes amplitudes of 0.9 and 0.6. The
    // samples are then moved out, so the buffer is finished with after this call.
    for (float& s : samples_) s = std::clamp(s, -1.0f, 1.0f);
    return std::move(samples_);
  }

 private:
  std::size_t Index(double t) const {
    return std::min(samples_.size(), static_cast<std::size_t>(std::max(0.0, t) * rate_));
  }
  int rate_;
  std::vector<float> samples_;
};

// Equal temperament from note 69 at 440 Hz; twelve notes up doubles it, so 81 gives 880.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A four-bar tune: a melody over a bass line, one step an eighth note.
void Tune(Buffer& b, const std::vector<int>& melody, const std::vector<int>& bass, double step,
          double amp) {
  // A zero in either list is a rest. Notes stop at 0.9 of a melody step and 1.9 of a bass pair,
  // leaving a gap before the next one. Bass entries last two steps, so 32 melody and 16 bass
  // entries at 0.25 s both fill 8 seconds.
  for (std::size_t i = 0; i < melody.size(); ++i)
    if (melody[i] > 0) b.Note(Wave::kSquare, Midi(melody[i]), i * step, step * 0.9, amp, 1, 3);
  for (std::size_t i = 0; i < bass.size(); ++i)
    if (bass[i] > 0) b.Note(Wave::kTriangle, Midi(bass[i]), i * 2 * step, step * 1.9, amp * 1.2);
}

using Maker = void (*)(Buffer&);

struct Recipe {
  ClipInfo clip;
  Maker make;
};

// The makers are plain function pointers, so their lambdas cannot capture; they ask the buffer for
// its length, and a changed length in the table carries over to them.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> recipes = {
      {{"ButtonClick", 0.12f, false},
       [](Buffer& b) { b.Note(Wave::kSquare, 1400, 0, b.seconds(), 0.5, 0.6, 30); }},
      {{"BeapSound", 0.25f, false},
       [](Buffer& b) { b.Note(Wave::kSine, 880, 0, b.seconds(), 0.7); }},
      {{"StarSound", 0.6f, false},
       [](Buffer& b) {
         const int notes[] = {84, 88, 91, 96};
         // The notes enter 0.1 s apart and all ring to the clip's end, so their lengths run 0.6,
         // 0.5, 0.4 and 0.3 s.
         for (int i = 0; i < 4; ++i)
           b.Note(Wave::kTriangle, Midi(notes[i]), i * 0.1, b.seconds() - i * 0.1, 0.45, 1, 5);
       }},
      {{"CoinSound", 0.35f, false},
       [](Buffer& b) {
         b.Note(Wave::kSquare, Midi(83), 0, 0.08, 0.6);
         b.Note(Wave::kSquare, Midi(88), 0.08, b.seconds() - 0.08, 0.6, 1, 8);
       }},
      {{"PickUp", 0.4f, false},
       [](Buffer& b) { b.Note(Wave::kTriangle, 440, 0, b.seconds(), 0.7, 3, 2); }},
      {{"ExplodeSound", 1.2f, false},
       [](Buffer& b) {
         b.NoiseBurst(0, b.seconds(), 0.9, 3.5, [](double u) { return 0.35 * (1 - u) + 0.02; });
         b.Note(Wave::kSine, 60, 0, 0.8, 0.6, 0.5, 4);
       }},
      {{"ButtonIn", 0.3f, false},
       [](Buffer& b) {
         b.NoiseBurst(0, b.seconds(), 0.5, 0, [](double u) { return 0.03 + 0.4 * u; });
         b.Note(Wave::kSine, 500, 0, b.seconds(), 0.25, 2);
       }},
      {{"ButtonOut", 0.3f, false},
       [](Buffer& b) {
         b.NoiseBurst(0, b.seconds(), 0.5, 0, [](double u) { return 0.43 - 0.4 * u; });
         b.Note(Wave::kSine, 1000, 0, b.seconds(), 0.25, 0.5);
       }},
      {{"EngineLoop", 1.0f, false},
       [](Buffer& b) {
         // Whole cycles of every partial in the clip's second: it loops without a seam.
         b.Each([](float, double t) {
           // The peaks add up to 0.45 + 0.25 * 0.6 + 0.15 = 0.75, so the result stays within 0.525
           // and is not clipped. A new frequency or clip length must keep frequency times seconds
           // whole.
           double rumble = 0.45 * Osc(Wave::kSaw, 55 * t) + 0.25 * Osc(Wave::kSquare, 110 * t) +
                           0.15 * std::sin(kTau * 165 * t);
           double throb = 0.75 + 0.25 * std::sin(kTau * 8 * t);
           return static_cast<float>(0.7 * rumble * throb);
         });
       }},
      {{"Brake", 0.5f, false},
       [](Buffer& b) {
         b.NoiseBurst(0, b.seconds(), 0.35, 2, [](double) { return 0.6; });
         b.Note(Wave::kTriangle, 2100, 0, b.seconds(), 0.3, 0.9, 2);
       }},
      {{"Crash", 0.8f, false},
       [](Buffer& b) {
         b.NoiseBurst(0, b.seconds(), 0.9, 6, [](double u) { return 0.5 * (1 - u) + 0.05; });
         b.Note(Wave::kSquare, 310, 0, 0.5, 0.35, 0.7, 7);
         b.Note(Wave::kTriangle, 1250, 0, b.seconds(), 0.2, 1, 5);
       }},
      {{"EngineStart", 1.2f, false},
       [](Buffer& b) {
         b.NoiseBurst(0, 0.35, 0.4, 4, [](double) { return 0.2; });
         // The pitch climbs from 30 to 57 Hz, and the square below from 60 to 114, close to the 55
         // and 110 Hz of EngineLoop.
         b.Note(Wave::kSaw, 30, 0.25, b.seconds() - 0.25, 0.6, 1.9);
         b.Note(Wave::kSquare, 60, 0.25, b.seconds() - 0.25, 0.25, 1.9);
       }},
      {{"MenuMusic", 8.0f, true},
       [](Buffer& b) {
         // 120 beats a minute, eighth-note steps; every note ends before the loop point.
         const std::vector<int> melody = {72, 0,  76, 79, 76, 0,  72, 74, 77, 0,  81,
                                          77, 74, 0,  72, 71, 69, 0,  72, 76, 74, 72,
                                          71, 0,  67, 71, 74, 77, 76, 74, 72, 0};
         const std::vector<int> bass = {48, 48, 53, 53, 45, 45, 43, 43,
                                        48, 48, 53, 53, 45, 45, 43, 43};
         Tune(b, melody, bass, 0.25, 0.3);
       }},
      {{"WinMusic", 3.0f, true},
       [](Buffer& b) {
         const std::vector<int> melody = {72, 76, 79, 84, 0, 79, 84, 84, 84, 0, 0, 0};
         const std::vector<int> bass = {48, 55, 48, 48, 0, 0};
         Tune(b, melody, bass, 0.25, 0.35);
       }},
      {{"FailMusic", 2.5f, true},
       [](Buffer& b) {
         // Ten steps of 0.3 s outlast the 2.5 s clip, but those past its end are rests, so no note
         // is cut.
         const std::vector<int> melody = {67, 66, 65, 64, 0, 0, 0, 0, 0, 0};
         const std::vector<int> bass = {43, 42, 41, 40, 0};
         Tune(b, melody, bass, 0.3, 0.35);
         b.Note(Wave::kTriangle, Midi(52), 1.2, 1.2, 0.35, 0.94, 1.5);
       }},
  };
  return recipes;
}

}  // namespace

const std::vector<ClipInfo>& Clips() {
  static const std::vector<ClipInfo> clips = [] {
    std::vector<ClipInfo> out;
    for (const Recipe& r : Recipes()) out.push_back(r.clip);
    return out;
  }();
  return clips;
}

// The pointer leads into the table that Clips builds once and never changes, so it stays valid; an
// unknown name gives null.
const ClipInfo* FindClip(std::string_view name) {
  for (const ClipInfo& c : Clips())
    if (c.name == name) return &c;
  return nullptr;
}

std::vector<float> Synthesize(std::string_view name, int sampleRate) {
  for (const Recipe& r : Recipes()) {
    if (r.clip.name != name) continue;
    Buffer b(r.clip.seconds, sampleRate);
    r.make(b);
    return b.Take();
  }
  return {};
}

void RegisterClipLengths() {
  for (const ClipInfo& c : Clips()) audio_clips::Register(std::string(c.name), c.seconds);
}

}  // namespace ps::synth
