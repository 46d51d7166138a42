#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/gl_ui_batch.h"

namespace ps::gl {
namespace {

UiQuad Panel(Vec2 min, Vec2 size, float pixelsPerUnit, float radiusPx, float alpha = 0.8f) {
  UiQuad q;
  q.min = min;
  q.size = size;
  q.pixelSize = size * pixelsPerUnit;
  q.color = {0.2f, 0.2f, 0.2f, alpha};
  q.radius = radiusPx;
  return q;
}

bool Inside(Vec2 p, Vec2 min, Vec2 max) {
  return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y;
}

// Whether a canvas coordinate falls on the window's 4-pixel grid.
bool OnGrid(float pixel) { return std::fabs(pixel / 4 - std::round(pixel / 4)) < 1e-3f; }

TEST(UiBatchTest, PanelPiecesTileTheQuadAndLeaveEveryArcToACorner) {
  struct Case {
    const char* name;
    UiQuad quad;
    UiBatch::PixelGrid grid;
    bool innerEdgesOnGrid;
  } cases[] = {
      {"a HUD button", Panel({1080, 117}, {150, 200}, 1, 16), {0, 720, 1}, true},
      {"a pill", Panel({20, 572}, {120, 46}, 1, 23), {0, 720, 1}, true},
      {"a round knob", Panel({1157, 515}, {40, 40}, 1, 20), {0, 720, 1}, true},
      {"a radius past half the side", Panel({300, 300}, {60, 30}, 1, 90), {0, 720, 1}, true},
      {"a bigger window, off the grid",
       Panel({22.3f, 631.7f}, {76, 76}, 1.5f, 21),
       {0, 1080, 1.5f},
       true},
      {"letterboxed", Panel({540, 642}, {200, 66}, 1, 18), {3, 725, 1}, true},
      // Snapped outward the corners would cross: they stay as they are.
      {"too small to snap", Panel({101, 101}, {7, 7}, 1, 3), {0, 720, 1}, false},
      {"square corners", Panel({10, 10}, {50, 20}, 1, 0), {0, 720, 1}, false},
  };
  for (const Case& c : cases) {
    UiBatch::Piece pieces[7];
    const int n = UiBatch::SplitPanel(c.quad, c.grid, pieces);
    ASSERT_GE(n, 1) << c.name;
    ASSERT_LE(n, 7) << c.name;
    const Vec2 min = c.quad.min, max = c.quad.min + c.quad.size;
    const float ppu = c.quad.pixelSize.x / c.quad.size.x;
    const float radius =
        std::min(c.quad.radius, 0.5f * std::min(c.quad.pixelSize.x, c.quad.pixelSize.y));
    const Vec2 centre = (min + max) * 0.5f, half = c.quad.size * 0.5f;
    int misses = 0, doubles = 0, arcsFlat = 0;
    // Points a seventh of a pixel apart, off every edge.
    const float step = 1.0f / (7 * ppu);
    for (float y = min.y - 2 * step + step / 3; y < max.y + 2 * step; y += step)
      for (float x = min.x - 2 * step + step / 3; x < max.x + 2 * step; x += step) {
        const Vec2 p{x, y};
        int in = 0;
        bool corner = false;
        for (int i = 0; i < n; ++i)
          if (Inside(p, pieces[i].min, pieces[i].max)) ++in, corner = pieces[i].corner;
        const bool inQuad = Inside(p, min, max);
        if (inQuad && in == 0) ++misses;
        if (in > 1 || (!inQuad && in > 0)) ++doubles;
        // Where the shape's outline is an arc, only a corner piece may draw.
        const float dx = (std::fabs(p.x - centre.x) - half.x) * ppu + radius;
        const float dy = (std::fabs(p.y - centre.y) - half.y) * ppu + radius;
        if (in == 1 && radius >= 0.5f && dx > 0 && dy > 0 && !corner) ++arcsFlat;
      }
    EXPECT_EQ(misses, 0) << c.name;
    EXPECT_EQ(doubles, 0) << c.name;
    EXPECT_EQ(arcsFlat, 0) << c.name;
    if (!c.innerEdgesOnGrid) continue;
    for (int i = 0; i < n; ++i) {
      if (pieces[i].corner) continue;
      const UiBatch::Piece& f = pieces[i];
      for (float x : {f.min.x, f.max.x})
        if (x != min.x && x != max.x) {
          EXPECT_TRUE(OnGrid(c.grid.left + x * c.grid.scale)) << c.name << " x " << x;
        }
      for (float y : {f.min.y, f.max.y})
        if (y != min.y && y != max.y) {
          EXPECT_TRUE(OnGrid(c.grid.top - y * c.grid.scale)) << c.name << " y " << y;
        }
    }
  }
}

TEST(UiBatchTest, RunsGatherSideBySidePanelsButKeepWhatOverlapsInOrder) {
  UiBatch batch;
  auto label = [](Vec2 min, GLuint texture) {
    UiQuad q;
    q.min = min;
    q.size = q.pixelSize = {60, 30};
    q.color = Color::White();
    q.texture = texture;
    return q;
  };
  // Three panels side by side, each with its label; then a fourth panel
  // laid over the first label, which must stay above it.
  for (int i = 0; i < 3; ++i) {
    batch.Add(Panel({20.0f + 200 * i, 100}, {150, 80}, 1, 14));
    batch.Add(label({40.0f + 200 * i, 125}, static_cast<GLuint>(i + 1)));
  }
  batch.Add(Panel({50, 120}, {60, 40}, 1, 8));
  const auto runs = batch.PlannedRuns();

  // Drawing position of every piece, and each overlapping pair in order.
  std::vector<UiBatch::Bounds> drawn;
  for (const auto& run : runs) drawn.insert(drawn.end(), run.begin(), run.end());
  for (std::size_t a = 0; a < drawn.size(); ++a)
    for (std::size_t b = a + 1; b < drawn.size(); ++b) {
      const auto &p = drawn[a], &q = drawn[b];
      const bool overlap =
          p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
      if (overlap) {
        EXPECT_LT(p.added, q.added) << "pieces " << a << " and " << b;
      }
    }
  // The three panels' insides go out together, as do their corners; each
  // label has its texture; the fourth panel's two kinds of piece after.
  EXPECT_EQ(runs.size(), 7u);
}

}  // namespace
}  // namespace ps::gl
