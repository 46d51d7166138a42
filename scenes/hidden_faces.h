// Faces of merged boxes that other boxes of the same merge hide for good:
// the software renderer rasterises a face inside another box as if it
// showed (a depth-failed pixel costs about what a drawn one does).
#pragma once

#include <vector>

#include "core/baked_mesh.h"

namespace ps {

// Clears the bit of every box face whose outside lies wholly inside one
// other box of `pieces` (a cabin's top under its roof, a part's side
// against the body). A face flush with another box's outside keeps its
// bit: which of the two shows is left as drawing them decided.
void DropHiddenFaces(std::vector<BakedPiece>& pieces);

}  // namespace ps
