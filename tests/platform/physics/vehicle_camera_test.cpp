// The follow camera's views: cycling, and easing into a new view.
#include "core/vehicle_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/runtime.h"

namespace ps::test {
namespace {

TEST(VehicleCameraViews, ChangeCameraCyclesChaseHighAndTopDownAndEasesIntoEach) {
  Runtime rt;
  GameObject& car = rt.CreateObject("car");
  auto& cam = rt.CreateObject("cam").AddComponent<VehicleCamera>();
  cam.SetTarget(&car.transform());
  rt.Tick(1.0f / 60);
  EXPECT_EQ(cam.viewIndex(), VehicleCamera::kChase);
  Vec3 chase = cam.transform().position();
  EXPECT_NEAR(chase.y, cam.height, 0.01f);
  EXPECT_NEAR(chase.z, -cam.distance, 0.01f);

  cam.ChangeCamera();
  EXPECT_EQ(cam.viewIndex(), VehicleCamera::kHighChase);
  rt.Tick(1.0f / 60);
  float y = cam.transform().position().y;
  EXPECT_GT(y, chase.y);  // on its way up, not there at once
  EXPECT_LT(y, cam.highChase.height - 1);
  for (int i = 0; i < 300; ++i) rt.Tick(1.0f / 60);
  EXPECT_NEAR(cam.transform().position().y, cam.highChase.height, 0.05f);
  EXPECT_NEAR(cam.transform().position().z, -cam.highChase.distance, 0.05f);

  cam.ChangeCamera();
  for (int i = 0; i < 300; ++i) rt.Tick(1.0f / 60);
  EXPECT_EQ(cam.viewIndex(), VehicleCamera::kTopDown);
  EXPECT_NEAR(cam.transform().position().y, cam.topDown.height, 0.05f);
  // Looking almost straight down at the car.
  EXPECT_LT((cam.transform().forward()).y, -0.99f);

  cam.ChangeCamera();
  EXPECT_EQ(cam.viewIndex(), VehicleCamera::kChase);
}

// With a focus 80 m ahead, the top-down view rises until the car and the
// focus both lie inside its vertical field, the focus above the middle and
// the car below it; the other views ignore the focus, and near the focus
// the view comes down to its own height.
TEST(VehicleCameraViews, TopDownViewHoldsTheCarAndItsFocus) {
  Runtime rt;
  GameObject& car = rt.CreateObject("car");
  GameObject& bay = rt.CreateObject("bay");
  bay.transform().SetPosition({0, 0, 80});
  auto& cam = rt.CreateObject("cam").AddComponent<VehicleCamera>();
  cam.focus = &bay.transform();
  cam.SetTarget(&car.transform());
  for (int i = 0; i < 60; ++i) rt.Tick(1.0f / 60);
  EXPECT_NEAR(cam.transform().position().z, -cam.distance, 0.05f) << "the chase view moved";
  cam.ChangeCamera();
  cam.ChangeCamera();
  for (int i = 0; i < 300; ++i) rt.Tick(1.0f / 60);
  const Transform& t = cam.transform();
  EXPECT_GT(t.position().y, cam.topDown.height * 3);
  EXPECT_LE(t.position().y, cam.topDownMaxHeight + 0.05f);
  // Up and down the screen, as shares of its half-height (60 degrees).
  auto shown = [&](Vec3 p) {
    const Vec3 d = p - t.position();
    return Dot(d, t.rotation() * Vec3{0, 1, 0}) / Dot(d, t.forward()) / std::tan(30 * kDeg2Rad);
  };
  EXPECT_GT(shown(bay.transform().position()), 0.2f);
  EXPECT_LT(shown(bay.transform().position()), 0.9f);
  EXPECT_LT(shown(car.transform().position()), -0.2f);
  EXPECT_GT(shown(car.transform().position()), -0.9f);

  car.transform().SetPosition({0, 0, 78});
  for (int i = 0; i < 600; ++i) rt.Tick(1.0f / 60);
  EXPECT_NEAR(t.position().y, cam.topDown.height, 0.1f);
}

}  // namespace
}  // namespace ps::test
