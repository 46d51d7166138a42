#include "platform/render/depth_halves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace ps::gl {
namespace {

using Frame = DepthHalves::Frame;

TEST(DepthHalves, ClearsUnlessTheLastFrameCoveredTheSameViewport) {
  struct Step {
    const char* what;
    int width;          // of the viewport at Begin
    bool coveredAfter;  // what End is told
    bool clear, reversed;
  };
  const Step steps[] = {
      {"the first frame", 1280, true, true, false},
      {"after a covered frame", 1280, true, false, true},
      {"and back to the lower half", 1280, false, false, false},
      {"after a frame that left pixels", 1280, true, true, false},
      {"covered again", 1280, true, false, true},
      {"a resized window", 1024, true, true, false},
      {"then as before", 1024, true, false, true},
  };
  DepthHalves halves(true);
  for (const Step& s : steps) {
    const Frame f = halves.Begin(0, 0, s.width, 576);
    EXPECT_EQ(f.clear, s.clear) << s.what;
    EXPECT_EQ(f.reversed, s.reversed) << s.what;
    halves.End(s.coveredAfter);
  }
  // A viewport moved but not resized (a letterbox) is a new one too.
  EXPECT_TRUE(halves.Begin(8, 0, 1024, 576).clear);
  // A frame begun but never ended (nothing drawn) does not count as covered.
  halves.Begin(8, 0, 1024, 576);
  EXPECT_TRUE(halves.Begin(8, 0, 1024, 576).clear);
}

TEST(DepthHalves, DisabledIsTheWholeRangeClearedEachFrame) {
  DepthHalves halves(false);
  for (int i = 0; i < 3; ++i) {
    const Frame f = halves.Begin(0, 0, 1280, 720);
    EXPECT_TRUE(f.clear);
    EXPECT_FALSE(f.reversed);
    EXPECT_EQ(f.nearDepth, 0);
    EXPECT_EQ(f.farDepth, 1);
    EXPECT_EQ(f.Func(GL_LESS), static_cast<GLenum>(GL_LESS));
    EXPECT_EQ(f.Func(GL_LEQUAL), static_cast<GLenum>(GL_LEQUAL));
    halves.End(true);
  }
}

// The buffer as a 24-bit renderer keeps it: the window depth GL makes of a
// normalised one, rounded to the buffer's steps.
std::uint32_t Stored(const Frame& f, double ndcZ) {
  const double window = f.nearDepth + (f.farDepth - f.nearDepth) * (ndcZ + 1) / 2;
  return static_cast<std::uint32_t>(std::lround(window * ((1 << 24) - 1)));
}

bool Passes(GLenum func, std::uint32_t incoming, std::uint32_t stored) {
  switch (func) {
    case GL_LESS:
      return incoming < stored;
    case GL_LEQUAL:
      return incoming <= stored;
    case GL_GREATER:
      return incoming > stored;
    case GL_GEQUAL:
      return incoming >= stored;
  }
  ADD_FAILURE() << "unexpected depth function " << func;
  return false;
}

// Frames in turn over one row of pixels: whatever the last frame left, the
// nearest and farthest depths (the sky is drawn at the far plane itself)
// pass; within a frame, nearer beats farther and an equal depth does not
// beat the first one drawn, in either half, as with a cleared buffer.
TEST(DepthHalves, EveryFrameDrawsOverTheLastAndKeepsItsOwnOrder) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> z(-1, 1);
  DepthHalves halves(true);
  std::vector<std::uint32_t> buffer(64, 0);
  for (int frame = 0; frame < 6; ++frame) {
    const Frame f = halves.Begin(0, 0, 64, 1);
    if (f.clear) std::fill(buffer.begin(), buffer.end(), (1u << 24) - 1);
    for (std::size_t px = 0; px < buffer.size(); ++px) {
      const double first = px == 0 ? 1.0 : px == 1 ? -1.0 : z(rng);
      for (GLenum less : {GL_LESS, GL_LEQUAL})
        EXPECT_TRUE(Passes(f.Func(less), Stored(f, first), buffer[px]))
            << "frame " << frame << " pixel " << px << " z " << first;
      buffer[px] = Stored(f, first);
      // Nearer (by enough to tell apart) and farther than what is there.
      const double nearer = std::max(-1.0, first - 1e-3), farther = std::min(1.0, first + 1e-3);
      if (nearer < first) {
        EXPECT_TRUE(Passes(f.Func(GL_LESS), Stored(f, nearer), buffer[px]));
      }
      if (farther > first) {
        EXPECT_FALSE(Passes(f.Func(GL_LEQUAL), Stored(f, farther), buffer[px]));
      }
      EXPECT_FALSE(Passes(f.Func(GL_LESS), Stored(f, first), buffer[px]));
      EXPECT_TRUE(Passes(f.Func(GL_LEQUAL), Stored(f, first), buffer[px]));
    }
    halves.End(true);
    EXPECT_EQ(f.reversed, frame % 2 == 1);
  }
}

}  // namespace
}  // namespace ps::gl
