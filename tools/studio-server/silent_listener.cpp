/*
 * Accepts TCP connections on loopback and closes them unanswered. BindLoopback makes the listening
 * socket and ServeSilently then takes them one at a time.
 */
#include "silent_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace studio {

int BindLoopback(int port, int& bound) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
    close(fd);
    return -1;
  }
  // Port 0 lets the kernel choose, so the real number is read back from the socket.
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  bound = ntohs(addr.sin_port);
  return fd;
}

void ServeSilently(int fd) {
  for (;;) {
    int c = accept(fd, nullptr, nullptr);
    if (c < 0) continue;
    // Take the request (what comes within a moment), then hang up.
    pollfd p{c, POLLIN, 0};
    char buf[4096];
    // A client that sends nothing holds the loop for 1000 ms at most; the single read takes up to
    // 4096 bytes.
    if (poll(&p, 1, 1000) > 0) (void)!read(c, buf, sizeof buf);
    close(c);
  }
}

}  // namespace studio
