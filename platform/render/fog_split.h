// A gridded face that reaches into the fog is mostly short of it: the
// cells whose corners are all nearer than where the fog starts have one
// colour each and can be drawn without interpolating anything, which a
// software renderer does at a fraction of the cost per pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "core/math.h"
#include "platform/render/mat4.h"

namespace ps::gl {

// Sorts the triangles of `indices` (into `positions`, the mesh's own space)
// by whether every corner lies within `fogStart` of `eye` once `world` has
// placed it: those go to `near`, the rest to `far`, each in the order given.
void SplitByFog(const std::vector<Vec3>& positions, const std::vector<std::uint32_t>& indices,
                const Mat4& world, Vec3 eye, float fogStart, std::vector<std::uint32_t>* near,
                std::vector<std::uint32_t>* far);

}  // namespace ps::gl
