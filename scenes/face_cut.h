// A box's face where other boxes stand on it, cut round them: a body's top
// under its cabin, a roof under the unit on it. The covered part would be
// rasterised only to be hidden, and as no one box hides the whole face,
// the hidden-face pass keeps it.
#pragma once

#include <vector>

#include "core/baked_mesh.h"

namespace ps {

// Every face of a square box that boxes square to it cover by a quarter or
// more (just outside the face, where the hidden-face pass tries) goes, and
// what they leave of it is added as planes of its colour, as few
// rectangles as its rows allow. Less covered faces stay whole: the planes'
// triangles would cost more than the pixels saved.
void CutCoveredFaces(std::vector<BakedPiece>& pieces);

}  // namespace ps
