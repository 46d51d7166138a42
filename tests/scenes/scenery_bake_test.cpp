// The still scenery merged at load: what goes in, where it lands, what
// keeps its object, and detail switches carried over whole.
#include "scenes/scenery_bake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/baked_mesh.h"
#include "core/mesh_renderer.h"
#include "core/physics.h"
#include "core/runtime.h"
#include "scenes/mesh_object.h"
#include "vehicle/detail_range.h"
#include "vehicle/spin.h"

namespace ps {
namespace {

using Shape = MeshRenderer::Shape;

std::vector<BakedMesh*> Baked(GameObject& root) {
  std::vector<BakedMesh*> out;
  for (GameObject* c : root.children())
    if (auto* b = c->GetComponent<BakedMesh>()) out.push_back(b);
  return out;
}

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(SceneryBake, StillBoxesAndPlanesAreMergedWhereTheyStandAndTheRestKeepTheirObjects) {
  Runtime rt;
  GameObject& root = rt.CreateObject("Level1");
  // A kerb: merged, its collider kept; turned and scaled under a parent.
  GameObject& street = rt.CreateObject("street", &root);
  street.transform().SetLocalPosition({10, 0, 5});
  street.transform().SetLocalEulerAngles({0, 90, 0});
  GameObject& kerb = MeshObject(rt, &street,
                                {.name = "kerb",
                                 .position = {1, 0.1f, 0},
                                 .size = {4, 0.2f, 0.5f},
                                 .color = Color::Hex(0x808080)});
  kerb.AddComponent<BoxCollider>();
  rt.CreateObject("walkerTarget", &root);  // a marker: nothing on it, pointed at
  const struct {
    const char* name;
    Shape shape;
    Vec3 size;
    float alpha;
    bool spins;
  } kept[] = {
      {"cone", Shape::kCylinder, {1, 1, 1}, 1, false},     // curved: lit per pixel
      {"road", Shape::kPlane, {12, 0.02f, 80}, 1, false},  // long: cut into fog cells
      {"glass", Shape::kBox, {1, 1, 1}, 0.5f, false},      // translucent
      {"star", Shape::kBox, {1, 1, 1}, 1, true},           // turns
  };
  for (const auto& k : kept) {
    GameObject& o = MeshObject(
        rt, &root, {.name = k.name, .size = k.size, .color = {1, 1, 1, k.alpha}, .shape = k.shape});
    if (k.spins) o.AddComponent<Spin>();
  }

  BakeScenery(rt, root);

  rt.Tick(1.0f / 60);  // what was destroyed is swept
  EXPECT_EQ(kerb.GetComponent<MeshRenderer>(), nullptr);
  EXPECT_NE(kerb.GetComponent<BoxCollider>(), nullptr);
  EXPECT_NE(rt.Find("street"), nullptr) << "the kerb's parent holds it";
  EXPECT_NE(rt.Find("walkerTarget"), nullptr);
  for (const auto& k : kept)
    EXPECT_TRUE(rt.Find(k.name)->GetComponent<MeshRenderer>()->enabled()) << k.name;
  const std::vector<BakedMesh*> baked = Baked(root);
  ASSERT_EQ(baked.size(), 1u);
  EXPECT_EQ(baked[0]->nearOnly, 0);
  EXPECT_EQ(baked[0]->farOnly, 0);
  ASSERT_EQ(baked[0]->geometry->pieces.size(), 1u);
  const BakedPiece& p = baked[0]->geometry->pieces[0];
  EXPECT_EQ(p.shape, Shape::kBox);
  EXPECT_EQ(p.color.r, Color::Hex(0x808080).r);
  // Turned a quarter about y: the kerb's x runs along -z, its length too.
  ExpectNear(p.origin, {10, 0.1f, 4}, "origin");
  ExpectNear(p.x, {0, 0, -4}, "x");
  ExpectNear(p.y, {0, 0.2f, 0}, "y");
  ExpectNear(p.z, {0.5f, 0, 0}, "z");
}

// Faces hidden in each other go only within one mesh: a block on a plinth
// loses its underside and the plinth's top is cut round it, but nothing is
// hidden by a box in a mesh drawn at other distances.
TEST(SceneryBake, FacesHiddenInAnotherPieceOfTheSameMeshAreLeftOut) {
  Runtime rt;
  GameObject& root = rt.CreateObject("Level1");
  MeshObject(rt, &root, {.name = "plinth", .position = {0, 0.5f, 0}, .size = {6, 1, 6}});
  MeshObject(rt, &root, {.name = "block", .position = {0, 2, 0}, .size = {4, 2, 4}});
  // A parked car's plain box far off, standing on the plinth too.
  GameObject& parked = MeshObject(rt, &root, {.name = "parked", .position = {2, 1.5f, 2}});
  GameObject& looks = rt.CreateObject("looks", &parked);
  MeshObject(rt, &looks, {.name = "body", .size = {0.5f, 0.5f, 0.5f}});
  auto& range = parked.AddComponent<DetailRange>();
  range.detail = &looks;
  range.standIn = parked.GetComponent<MeshRenderer>();
  range.range = 30;

  BakeScenery(rt, root);

  std::vector<std::uint8_t> always, far;
  float planeArea = 0;
  for (const BakedMesh* b : Baked(root))
    for (const BakedPiece& p : b->geometry->pieces) {
      if (b->nearOnly > 0) continue;
      if (p.shape == Shape::kPlane)
        planeArea += Cross(p.x, p.z).Length();
      else
        (b->farOnly > 0 ? far : always).push_back(p.faces);
    }
  const std::uint8_t underside = FaceBit({0, -1, 0}), top = FaceBit({0, 1, 0});
  ASSERT_EQ(always.size(), 2u);
  EXPECT_EQ(always[0], BakedPiece::kAllFaces & ~top) << "the plinth's top, cut";
  EXPECT_NEAR(planeArea, 6 * 6 - 4 * 4, 1e-3f) << "what the block leaves of it";
  EXPECT_EQ(always[1], BakedPiece::kAllFaces & ~underside) << "the block's underside";
  ASSERT_EQ(far.size(), 1u);
  EXPECT_EQ(far[0], BakedPiece::kAllFaces) << "hidden only while the plinth's mesh is drawn";
}

// A parked car: its body near the camera, its plain box far off, in
// meshes of one patch that trade places at the switch's range; the switch
// and the looks' objects go, the box's collider stays.
TEST(SceneryBake, ADetailSwitchBecomesANearAndAFarMeshOfOnePatch) {
  Runtime rt;
  GameObject& root = rt.CreateObject("Level1");
  GameObject& box = MeshObject(rt, &root, {.name = "parkedCar", .position = {15.9f, 0.7f, 3}});
  box.AddComponent<BoxCollider>();
  auto* plain = box.GetComponent<MeshRenderer>();
  plain->SetEnabled(false);
  GameObject& looks = rt.CreateObject("parkedCarLooks", &root);
  looks.transform().SetLocalPosition({16.2f, 0, 3});  // over the patch's edge
  MeshObject(rt, &looks, {.name = "body", .size = {1.8f, 0.8f, 4}});
  MeshObject(rt, &looks, {.name = "glass", .position = {0, 1, 0}, .size = {1.6f, 0.5f, 2}});
  auto& range = box.AddComponent<DetailRange>();
  range.detail = &looks;
  range.standIn = plain;
  range.range = 30;

  BakeScenery(rt, root);

  const std::vector<BakedMesh*> baked = Baked(root);
  ASSERT_EQ(baked.size(), 2u);
  const BakedMesh* nearMesh = baked[0]->nearOnly > 0 ? baked[0] : baked[1];
  const BakedMesh* farMesh = baked[0]->nearOnly > 0 ? baked[1] : baked[0];
  EXPECT_EQ(nearMesh->nearOnly, 30);
  EXPECT_EQ(farMesh->farOnly, 30);
  EXPECT_EQ(nearMesh->geometry->pieces.size(), 2u);
  EXPECT_EQ(farMesh->geometry->pieces.size(), 1u);
  // Both measure from where the switch did.
  ExpectNear(nearMesh->geometry->centre, box.transform().position(), "near centre");
  ExpectNear(farMesh->geometry->centre, box.transform().position(), "far centre");
  rt.Tick(1.0f / 60);
  EXPECT_EQ(rt.Find("parkedCarLooks"), nullptr);
  EXPECT_EQ(rt.Find("body"), nullptr);
  EXPECT_EQ(box.GetComponent<DetailRange>(), nullptr);
  EXPECT_EQ(box.GetComponent<MeshRenderer>(), nullptr);
  EXPECT_NE(box.GetComponent<BoxCollider>(), nullptr);
}

// One piece of the detail that must stay an object (curved) keeps the
// whole switch working as before: nothing of it is merged.
TEST(SceneryBake, ADetailSwitchWithACurvedPieceIsLeftAlone) {
  Runtime rt;
  GameObject& root = rt.CreateObject("Level1");
  GameObject& tree = rt.CreateObject("tree", &root);
  GameObject& looks = rt.CreateObject("treeLooks", &tree);
  MeshObject(rt, &looks, {.name = "trunk", .size = {0.3f, 2, 0.3f}});
  MeshObject(rt, &looks, {.name = "crown", .shape = Shape::kSphere});
  auto& range = tree.AddComponent<DetailRange>();
  range.detail = &looks;
  range.range = 70;

  BakeScenery(rt, root);

  EXPECT_TRUE(Baked(root).empty());
  rt.Tick(1.0f / 60);
  EXPECT_EQ(range.detail, &looks);
  EXPECT_TRUE(range.enabled());
  EXPECT_TRUE(rt.Find("trunk")->GetComponent<MeshRenderer>()->enabled());
}

}  // namespace
}  // namespace ps
