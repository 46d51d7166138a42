#include <iostream>
#include <string>
#include <vector>

#include "core/log.h"
#include "tools/adconfig/adconfig.h"

int main(int argc, char** argv) {
  // The parser's own log lines ("Has Same Version") would mix with the JSON.
  ps::log::SetConsole(false);
  return ps::adconfig::Run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                           std::cerr);
}
