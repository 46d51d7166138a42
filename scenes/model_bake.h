// A vehicle's model merged into one mesh that moves with it: the player's
// car is on screen in every frame, and drawn part by part it was some fifty
// objects' matrices, a share of a call each, and the faces its parts hide
// in each other, which the software renderer rasterises all the same.
#pragma once

#include <set>

namespace ps {

class GameObject;
class MeshRenderer;
class Runtime;

// The opaque boxes and planes under `model` that nothing moves, but for
// `keep` (lamps that change colour), go into a BakedMesh on `model`, the
// faces they hide in each other left out; their objects go. Curved parts
// stay objects.
void BakeModel(Runtime& rt, GameObject& model, const std::set<const MeshRenderer*>& keep);

}  // namespace ps
