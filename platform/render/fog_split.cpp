/*
 * Tests each position against the fog distance once, then sends each triangle whole to one of two
 * index lists by those stored answers.
 */
#include "platform/render/fog_split.h"

namespace ps::gl {

void SplitByFog(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices,
                const Mat4& world, Vec3 eye, float fogStart, std::vector<std::uint32_t>* near,
                std::vector<std::uint32_t>* far) {
  near->clear();
  far->clear();
  // Each corner is placed once; a grid's corners are shared by four cells.
  std::vector<char> inside(positions.size());
  // Squared distances are compared, which saves a root per corner: with fogStart 10, a corner
  // offset by (6, 8, 0) gives 100 and still counts as inside.
  const float limit = fogStart * fogStart;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vec3 d = world.TransformPoint(positions[i]) - eye;
    inside[i] = d.x * d.x + d.y * d.y + d.z * d.z <= limit;
  }
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    std::vector<std::uint32_t>* to = inside[a] && inside[b] && inside[c] ? near : far;
    to->insert(to->end(), {a, b, c});
  }
}

}  // namespace ps::gl
