// vehicles.json: any file gives a catalogue every vehicle can be taken from.
#include "fuzz/scratch_file.h"
#include "scenes/vehicle_catalog.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ps::fuzz::QuietLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = ps::fuzz::WriteScratch("vehicles.json", data, size);
  ps::VehicleCatalog c = ps::LoadVehicleCatalog(path);
  float total = 0;
  for (int family = 1; family <= 2; ++family)
    for (int number = -1; number <= 12; ++number) total += c.Get(family, number).tuning.mass;
  volatile float sink = total;  // the lookups stay in the build
  (void)sink;
  return 0;
}
