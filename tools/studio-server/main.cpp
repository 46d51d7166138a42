// studio-server: the studio's configuration and picture server on loopback.
// See studio_options.cpp for the command line.
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>

#include "games_routes.h"
#include "analytics_routes.h"
#include "silent_listener.h"
#include "studio_options.h"
#include "studio_routes.h"

// The exit status is 0 after --help, 2 for a bad command line, and 1 when the certificate, the
// port or the listening fails.
int main(int argc, char** argv) {
  // A client that hangs up in mid-answer would otherwise end the process with SIGPIPE; with the
  // signal ignored, the write fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);
  // --help is looked for ahead of parsing, so it works without --root and beside options that
  // would be refused.
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--help") {
      std::cout << studio::kUsage;
      return 0;
    }
  std::string error;
  auto options = studio::ParseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "studio-server: " << error << "\n" << studio::kUsage;
    return 2;
  }
  // Whoever started us reads the port from this first line, so it goes out at once.
  auto announce = [](int port) {
    std::printf("listening on 127.0.0.1:%d\n", port);
    std::fflush(stdout);
  };

  // ServeSilently does not return, so under --close no HTTP server is made and the other faults
  // play no part.
  if (options->close) {
    int port = 0;
    const int fd = studio::BindLoopback(options->port, port);
    if (fd < 0) {
      std::cerr << "studio-server: cannot listen on 127.0.0.1:" << options->port << "\n";
      return 1;
    }
    announce(port);
    studio::ServeSilently(fd);
  }

  std::unique_ptr<httplib::Server> owned;
  if (options->tlsCert.empty())
    owned = std::make_unique<httplib::Server>();
  else
    owned = std::make_unique<httplib::SSLServer>(options->tlsCert.c_str(), options->tlsKey.c_str());
  httplib::Server& server = *owned;
  if (!server.is_valid()) {
    std::cerr << "studio-server: cannot use the certificate " << options->tlsCert << "\n";
    return 1;
  }
  studio::InstallRoutes(server, *options);
  studio::InstallGamesRoutes(server, options->root);
  studio::InstallAnalyticsRoutes(server, *options);
  int port = options->port;
  // Both ways of binding end in one check: bind_to_any_port gives -1 on failure, and a refused
  // fixed port is set to -1 here.
  if (port == 0)
    port = server.bind_to_any_port("127.0.0.1");
  else if (!server.bind_to_port("127.0.0.1", port))
    port = -1;
  if (port <= 0) {
    std::cerr << "studio-server: cannot listen on 127.0.0.1:" << options->port << "\n";
    return 1;
  }
  announce(port);
  return server.listen_after_bind() ? 0 : 1;
}
