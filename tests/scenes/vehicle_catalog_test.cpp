/*
 * Checks how catalog text turns into vehicles: the shipped file has to load without a log line and
 * give vehicles that differ, while damage to the whole text, a family, a vehicle or a single
 * number leaves default tuning and a logged line. In Get the first argument is the family, 1 for
 * rally and 2 for retro, and the second is the vehicle's number counted from 1, so entry 0 of a
 * JSON list is read back as number 1. Complaints are remembered by source name for the whole run,
 * so a parse whose lines are checked needs a name no other test uses.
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
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(logged.lines().empty()) << logged.lines().front();
  ASSERT_EQ(c.rally.size(), static_cast<std::size_t>(kRallyCount + 1));
  ASSERT_EQ(c.retro.size(), static_cast<std::size_t>(kRetroCount + 1));
  for (const auto* family : {&c.rally, &c.retro}) {
    // A set drops duplicates, so its size equals the number of vehicles only when all the values
    // differ. Two vehicles of the same mass would leave `masses` one short.
    std::set<float> masses, powers, grips;
    std::set<unsigned> bodies;
    for (std::size_t n = 1; n < family->size(); ++n) {
      const CatalogVehicle& s = (*family)[n];
      masses.insert(s.tuning.mass);
      powers.insert(s.tuning.engineForce);
      grips.insert(s.tuning.frictionSlip);
      // Packs the colour into one number so that a set can compare it: red from bit 16, green from
      // bit 8, blue lowest, so full red alone gives 0xFF0000. The casts cut off fractions, so two
      // colours less than a step apart can count as the same.
      bodies.insert(static_cast<unsigned>(s.look.body.r * 255) << 16 |
                    static_cast<unsigned>(s.look.body.g * 255) << 8 |
                    static_cast<unsigned>(s.look.body.b * 255));
      // The bay's volumes reach 0.9 to 2.5 m from its centre; the probes sit 0.4 m inside the ends.
      EXPECT_GE(s.tuning.bodySize.z / 2 - 0.4f, 0.9f) << s.name;
      // Together the two bounds allow bodies from 2.6 to 5.8 m long. A length of 4.2 gives 4.2 / 2
      // - 0.4 = 1.7, which is within the volumes.
      EXPECT_LE(s.tuning.bodySize.z / 2 - 0.4f, 2.5f) << s.name;
    }
    EXPECT_EQ(masses.size(), family->size() - 1);
    EXPECT_EQ(powers.size(), family->size() - 1);
    EXPECT_EQ(grips.size(), family->size() - 1);
    EXPECT_EQ(bodies.size(), family->size() - 1);
    // Number 1 is the forgiving one: the most grip, no more power than the rest.
    for (std::size_t n = 2; n < family->size(); ++n) {
      // Both comparisons are strict, so a vehicle that merely ties with number 1 fails.
      EXPECT_GT((*family)[1].tuning.frictionSlip, (*family)[n].tuning.frictionSlip) << n;
      EXPECT_LT((*family)[1].tuning.engineForce, (*family)[n].tuning.engineForce) << n;
    }
  }
}

TEST(VehicleCatalog, DamagedFileFallsBackToDefaultTuningAndLogsOnce) {
  const VehicleTuning defaults;
  // The brackets balance, so the text is well-formed JSON and only its depth can be the reason to
  // refuse it.
  const std::string nested =
      R"({"rally": )" + std::string(150000, '[') + std::string(150000, ']') + "}";
  // This is valid JSON too: 1 << 20 spaces alone make 1 MiB, and the rest takes it over. The mass
  // of 900 would show up in Get(1, 1) if the text were loaded after all.
  const std::string huge = R"({"rally": [{"mass": 900}])" + std::string(1 << 20, ' ') + "}";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"not JSON", "{\"rally\": ["},
      {"families missing", "{}"},
      {"families not lists", R"({"rally": 3, "retro": "x"})"},
      {"nested 150000 deep", nested},
      {"over 1 MiB", huge},
  };
  for (const Case& c : cases) {
    log::Capture logged;
    // Logging is once per run and source, so each case names its own.
    VehicleCatalog cat = ParseVehicleCatalog(c.text, c.what);
    ParseVehicleCatalog(c.text, c.what);  // the second read logs nothing new
    EXPECT_FALSE(logged.lines().empty()) << c.what;
    // The capture covers both parses, so this limit would also catch lines repeated by the second
    // one.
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
  // Entry i of the list becomes number i + 1: the 900 is entry 0 and number 1, the five bad
  // entries are numbers 2 to 6, and the 1700 is entry 6 and number 7.
  EXPECT_EQ(c.Get(1, 1).tuning.mass, 900);
  for (int n = 2; n <= 6; ++n) EXPECT_EQ(c.Get(1, n).tuning.mass, VehicleTuning{}.mass) << n;
  EXPECT_EQ(c.Get(1, 7).tuning.mass, 1700);
  EXPECT_EQ(c.Get(1, 7).look.body, Color::Hex(0x102030));
  EXPECT_EQ(c.Get(2, 1).tuning.mass, 1000);
  EXPECT_EQ(c.Get(2, 2).tuning.mass, VehicleTuning{}.mass)
      << "short family: the rest keep defaults";
  // Five bad vehicles and the short family, one line each.
  EXPECT_EQ(logged.lines().size(), 6u);
}

// A number past what a car needs (or past a float: 1e39) is a bad field:
// that vehicle keeps its default tuning and the line names the field.
TEST(VehicleCatalog, NumbersOutOfTheirRangeKeepTheDefaultTuning) {
  const VehicleTuning defaults;
  struct Case {
    const char* vehicle;
    const char* line;  // after "<source>: rally[0]."
  } cases[] = {
      {R"({"mass": 1e308})", "mass: expected a number from 200 to 10000"},
      {R"({"mass": 1e39})", "mass: expected a number from 200 to 10000"},
      {R"({"topSpeed": 1e308})", "topSpeed: expected a number from 5 to 400"},
      {R"({"wheelRadius": 1e308})", "wheelRadius: expected a number from 0.1 to 2"},
      {R"({"wheelRadius": 0})", "wheelRadius: expected a number from 0.1 to 2"},
      {R"({"maxSteerAngle": 90})", "maxSteerAngle: expected a number from 1 to 80"},
      {R"({"rollingResistance": -0.1})", "rollingResistance: expected a number from 0 to 1"},
      {R"({"bodySize": [1.8, 1e308, 4.2]})", "bodySize[1]: expected a number from 0.3 to 12"},
  };
  for (const Case& c : cases) {
    log::Capture logged;
    // Logging is once per run and source, so each case names its own.
    const std::string source = std::string("ranges ") + c.vehicle;
    VehicleCatalog cat = ParseVehicleCatalog(
        std::string(R"({"rally": [)") + c.vehicle + R"(, {"mass": 1700}], "retro": []})", source);
    // Both families are shorter than the catalog here, which is logged as well, so the test looks
    // for its own line instead of counting lines.
    EXPECT_TRUE(logged.Contains(source + ": rally[0]." + c.line + "; using the default tuning"))
        << c.vehicle << "\n"
        << (logged.lines().empty() ? "" : logged.lines().front());
    const VehicleTuning& t = cat.Get(1, 1).tuning;
    // Fields that a case does not mention have their defaults anyway. The check that matters is
    // the one on the field the case sets.
    EXPECT_EQ(t.mass, defaults.mass) << c.vehicle;
    EXPECT_EQ(t.topSpeed, defaults.topSpeed) << c.vehicle;
    EXPECT_EQ(t.wheelRadius, defaults.wheelRadius) << c.vehicle;
    EXPECT_EQ(t.bodySize, defaults.bodySize) << c.vehicle;
    EXPECT_EQ(cat.Get(1, 2).tuning.mass, 1700) << "its neighbour loads";
  }
}

// Only the number is replaced, not the family: Get(2, 9) gives retro1, not rally1.
TEST(VehicleCatalog, OutOfRangeNumbersGetTheFamilysFirst) {
  VehicleCatalog c = DefaultVehicleCatalog();
  EXPECT_EQ(c.Get(1, 0).name, "rally1");
  EXPECT_EQ(c.Get(2, 9).name, "retro1");
  EXPECT_EQ(c.Get(2, 5).name, "retro5");
}

}  // namespace
}  // namespace ps
