// The "close without answering" fault: a listener that reads each request
// and closes the connection with no byte of answer. Plain sockets, as the
// HTTP library always answers.
#pragma once

namespace studio {

// Binds 127.0.0.1:port (0: any free one); returns the socket or -1, and
// the port bound.
int BindLoopback(int port, int& bound);
// Accepts forever on `fd`.
[[noreturn]] void ServeSilently(int fd);

}  // namespace studio
