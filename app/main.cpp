/*
 * Turns the command line into a single run, an autopilot play, a simulation benchmark or a
 * session, and returns that run's result as the exit code.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/bench.h"
#include "app/options.h"
#include "app/session.h"
#include "core/random.h"

int main(int argc, char** argv) {
  using namespace ps::app;
  ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "parkshift: " << parsed.error << "\n(see parkshift --help)\n";
    return kExitBadInput;
  }
  // Help counts only on a line without mistakes: "--help --nope" ends as bad input.
  if (parsed.options.help) {
    std::cout << Usage();
    return kExitOk;
  }
  ps::random::Seed(parsed.options.seed);
  try {
    if (parsed.options.autoplay) return RunAutoplay(parsed.options, std::cout, std::cerr);
    if (parsed.options.bench) return RunBench(parsed.options, std::cout, std::cerr);
    Session session(parsed.options);
    return session.Run();
  } catch (const std::exception& e) {
    // A bug, not bad input; still a message rather than an abort.
    std::cerr << "parkshift: stopped: " << e.what() << "\n";
    return 1;
  }
}
