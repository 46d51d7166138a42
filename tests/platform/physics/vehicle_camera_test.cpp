// The follow camera's views: cycling, and easing into a new view.
#include "core/vehicle_camera.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ps::test
