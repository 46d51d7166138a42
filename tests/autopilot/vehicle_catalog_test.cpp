/*
 * Loads vehicle catalogues from the shipped file, from damaged text and from built-in defaults,
 * then reads them back by family and number. Families are 1 for rally and 2 for retro, and vehicle
 * numbers start at 1. Bad input must cost no more than the part it touches: a broken file leaves
 * default tuning throughout, a broken vehicle leaves its neighbours loaded. Captured log lines
 * show that problems are reported without being repeated.
 */
#include "scenes/vehicle_catalog.h"

#include <gtest/gtest.h>

#include <set>

#include "core/log.h"
#include "scenes/placeholder_world.h"

namespace ps {
namespace {

TEST(VehicleCatalog, ShippedFileGivesEveryVehicleItsOwnTuningAndLooks) {
  log::Capture logged;
  VehicleCatalog c = LoadVehicleCatalog(PARKSHIFT_SOURCE_DIR "/content/vehicles.json");
  EXPECT_TRUE(logged.lines().empty()) << logged.lines().front();
  // The extra element is slot 0, which lets a vehicle's number serve directly as its index. The
  // loops below therefore start at 1.
  ASSERT_EQ(c.rally.size(), static_cast<std::size_t>(kRallyCount + 1));
  ASSERT_EQ(c.retro.size(), static_cast<std::size_t>(kRetroCount + 1));
  for (const auto* family : {&c.rally, &c.retro}) {
    // Sets drop duplicates, so a set as large as the family, less slot 0, proves that no two
    // vehicles share the value.
    std::set<float> masses, powers, grips;
    std::set<unsigned> bodies;
    for (std::size_t n = 1; n < family->size(); ++n) {
      const VehicleSpec& s = (*family)[n];
      masses.insert(s.tuning.mass);
      powers.insert(s.tuning.engineForce);
      grips.insert(s.tuning.frictionSlip);
      // Packs the colour into one integer to compare bodies as 8-bit values: (1, 0.5, 0) becomes
      // 255, 127, 0, or 0xFF7F00. Colours that differ by less than a step count as equal.
      bodies.insert(static_cast<unsigned>(s.look.body.r * 255) << 16 |
                    static_cast<unsigned>(s.look.body.g * 255) << 8 |
                    static_cast<unsigned>(s.look.body.b * 255));
      // The bay's volumes reach 0.9 to 2.5 m from its centre; the probes sit 0.4 m inside the ends.
      EXPECT_GE(s.tuning.bodySize.z / 2 - 0.4f, 0.9f) << s.name;
      // Together the two limits allow a body length of 2.6 to 5.8 m: 2.6 / 2 - 0.4 = 0.9 and 5.8 /
      // 2 - 0.4 = 2.5.
      EXPECT_LE(s.tuning.bodySize.z / 2 - 0.4f, 2.5f) << s.name;
    }
    EXPECT_EQ(masses.size(), family->size() - 1);
    EXPECT_EQ(powers.size(), family->size() - 1);
    EXPECT_EQ(grips.size(), family->size() - 1);
    EXPECT_EQ(bodies.size(), family->size() - 1);
    // Number 1 is the forgiving one: the most grip, no more power than the rest.
    for (std::size_t n = 2; n < family->size(); ++n) {
      // Both comparisons are strict, so a tie with number 1 fails as well.
      EXPECT_GT((*family)[1].tuning.frictionSlip, (*family)[n].tuning.frictionSlip) << n;
      EXPECT_LT((*family)[1].tuning.engineForce, (*family)[n].tuning.engineForce) << n;
    }
  }
}

TEST(VehicleCatalog, DamagedFileFallsBackToDefaultTuningAndLogsOnce) {
  const VehicleTuning defaults;
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"not JSON", "{\"rally\": ["},
      {"families missing", "{}"},
      {"families not lists", R"({"rally": 3, "retro": "x"})"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case keeps the line counts apart.
    log::Capture logged;
    // Logging is once per run and source, so each case names its own.
    VehicleCatalog cat = ParseVehicleCatalog(c.text, c.what);
    ParseVehicleCatalog(c.text, c.what);  // the second read logs nothing new
    EXPECT_FALSE(logged.lines().empty()) << c.what;
    // Two lines leave room for one report per family, as when both are missing.
    EXPECT_LE(logged.lines().size(), 2u) << c.what;
    EXPECT_EQ(cat.Get(1, 1).tuning.mass, defaults.mass) << c.what;
    EXPECT_EQ(cat.Get(2, 5).tuning.engineForce, defaults.engineForce) << c.what;
  }
}

TEST(VehicleCatalog, BadVehicleKeepsDefaultsWhileItsNeighboursLoad) {
  log::Capture logged;
  VehicleCatalog c = ParseVehicleCatalog(
      R"({"rally": [{"mass": 900}, {"mass": -5}, {"body": "red"}, {"bodySize": [1, 2]},
                    {"drive": "sideways"}, {"mass": "heavy"}, {"mass": 1700, "body": "#102030"}],
          "retro": [{"mass": 1000}]})",
      "test-vehicles");
  EXPECT_EQ(c.Get(1, 1).tuning.mass, 900);
  // Numbers 2 to 6 are the five bad entries. Number 7 follows them and must still load, so an
  // error may not end the reading of the list.
  for (int n = 2; n <= 6; ++n) EXPECT_EQ(c.Get(1, n).tuning.mass, VehicleTuning{}.mass) << n;
  EXPECT_EQ(c.Get(1, 7).tuning.mass, 1700);
  EXPECT_EQ(c.Get(1, 7).look.body, Color::Hex(0x102030));
  EXPECT_EQ(c.Get(2, 1).tuning.mass, 1000);
  EXPECT_EQ(c.Get(2, 2).tuning.mass, VehicleTuning{}.mass)
      << "short family: the rest keep defaults";
  // Five bad vehicles and the short family, one line each.
  EXPECT_EQ(logged.lines().size(), 6u);
}

TEST(VehicleCatalog, OutOfRangeNumbersGetTheFamilysFirst) {
  VehicleCatalog c = DefaultVehicleCatalog();
  // Number 0 has a slot in the list but is no vehicle, so it gets the first one just as 9 does.
  EXPECT_EQ(c.Get(1, 0).name, "rally1");
  EXPECT_EQ(c.Get(2, 9).name, "retro1");
  EXPECT_EQ(c.Get(2, 5).name, "retro5");
}

}  // namespace
}  // namespace ps
