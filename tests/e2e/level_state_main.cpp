// Plays a level in the game's window (or headless with --headless) and
// prints the autopilot's line and the end's state hash, for the
// determinism test to run under other drivers' settings.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/e2e/level_state.h"

int main(int argc, char** argv) {
  int level = 1;
  bool window = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--headless")
      window = false;
    else
      level = std::atoi(argv[i]);
  }
  const ps::e2e::LevelState s = ps::e2e::PlayLevel(level, window);
  std::printf("outcome: %s\nhash: %s\n", s.outcome.c_str(), s.Hex().c_str());
  return s.exitCode;
}
