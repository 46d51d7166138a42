// The studio server's command line: where its files are, its port, and the
// fault switches the HTTP tests turn on.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace studio {

constexpr int kDefaultPort = 47810;

struct Options {
  std::string root;  // holds config/APPID.txt and images/
  int port = kDefaultPort;
  // Faults; each applies to every request.
  double delaySeconds = 0;    // wait this long before answering
  int trickleMs = 0;          // send the body a few bytes at a time, this far apart
  int status = 0;             // answer with this status instead
  long long oversize = 0;     // answer with this many bytes instead
  std::string redirectTo;     // answer with a redirect to this address instead
  int redirectHops = -1;      // redirect through this many hops, then answer
  bool redirectLoop = false;  // redirect to itself forever
  // https with this certificate and key (a test's own, self-signed)
  std::string tlsCert, tlsKey;
  bool close = false;  // close each connection without an answer
  // Every picture answered broken in this way (picture_faults.h); empty: none.
  std::string pictureFault;
};

// Reads argv; on an error returns nothing and says why in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
extern const char* const kUsage;

}  // namespace studio
