/*
 * Checks that the helper component publishes itself as a static instance, parses a record for the
 * platform's version, and turns ads off for the run when the record names that version. The
 * fixture creates the helper inside a build scope; a test then sets its platform before
 * Initialize, because the version to compare comes from there.
 */
#include "ads/ads_data_helper.h"

#include <gtest/gtest.h>

#include "ads/j_ad_controller.h"
#include "core/runtime.h"
#include "tests/ads/record_example.h"

namespace ps {
namespace {

class VersionPlatform : public Platform {
 public:
  explicit VersionPlatform(std::string v) : version(std::move(v)) {}
  std::string AppVersion() const override { return version; }
  std::string version;
};

class AdsDataHelperTest : public ::testing::Test {
 protected:
  AdsDataHelperTest() {
    // The flag is static and outlives the fixture, so it is cleared here and in the destructor to
    // keep one test's disabled state out of the next.
    JAdController::IsAdsdisable = false;
    Runtime::BuildScope scope(rt);
    helper = &rt.CreateObject("AdsDataHelper").AddComponent<AdsDataHelper>();
  }
  ~AdsDataHelperTest() override { JAdController::IsAdsdisable = false; }

  Runtime rt;
  AdsDataHelper* helper = nullptr;
};

TEST_F(AdsDataHelperTest, PublishesItselfAndParsesForTheRunningVersion) {
  ASSERT_EQ(AdsDataHelper::instance, helper);
  VersionPlatform platform("0.9.1");
  rt.SetPlatform(&platform);
  helper->Initialize(testing::ExampleRecord());
  EXPECT_EQ(AdsDataHelper::instance->adsPages.levelCom, "ivr");
  EXPECT_TRUE(helper->showRewardedVideo);
  EXPECT_FALSE(JAdController::IsAdsdisable);
  // The platform is a local and rt a fixture member that outlives it, so the pointer is taken back
  // first.
  rt.SetPlatform(nullptr);
}

TEST_F(AdsDataHelperTest, ANamedVersionDisablesAdsForTheRun) {
  VersionPlatform platform("0.9");
  rt.SetPlatform(&platform);
  helper->Initialize(testing::ExampleRecord());
  EXPECT_TRUE(JAdController::IsAdsdisable);
  EXPECT_FALSE(helper->showRewardedVideo);
  // A later record without the version does not give the ads back.
  platform.version = "3.0";
  helper->Initialize(testing::ExampleWith(18, "versionbasedisable:"));
  EXPECT_TRUE(JAdController::IsAdsdisable);
  rt.SetPlatform(nullptr);
}

TEST_F(AdsDataHelperTest, InstanceGoesWithTheObject) {
  rt.Destroy(helper->gameObject());
  rt.Tick(0.0f);
  EXPECT_EQ(AdsDataHelper::instance, nullptr);
}

}  // namespace
}  // namespace ps
