// The level's still scenery merged into a few meshes once it is built: on
// the software renderer every object drawn costs its matrices, its cull
// test and its share of a call, and a street holds thousands of pieces.
#pragma once

namespace ps {

class GameObject;
class Runtime;

// Every box and plane under `root` that nothing moves goes into a
// `BakedMesh` of its patch of ground and of how near it is drawn (windows,
// parked cars' bodies and trees near the camera, the cars' plain boxes far
// off, as their `DetailRange` said); its own mesh is switched off. Colliders,
// triggers and anything that moves, turns or is curved keep their objects.
void BakeScenery(Runtime& rt, GameObject& root);

}  // namespace ps
