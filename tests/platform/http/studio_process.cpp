/*
 * Starts the studio server as a child process, learns its port from the first line it prints, and
 * later stops and reaps it. The constructor does all the starting: a step that fails records a
 * reason in failure_ and returns with port_ still 0, so running() stays false. Url() builds on the
 * port read there, and the destructor ends through Stop().
 */
#include "studio_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ps::test {

StudioProcess::StudioProcess(std::vector<std::string> args, std::string root) {
  std::vector<std::string> words = {PARKSHIFT_BINARY_DIR "/tools/studio-server/studio-server",
                                    "--root", root, "--port", "0"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must be complete before this loop and outlive
  // the spawn.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) {
    failure_ = "no pipe";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy of the write end. With this one closed, read() returns 0 if the
  // server exits early, instead of poll() waiting out its timeout.
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    failure_ = "cannot start " + words[0];
    return;
  }
  pid_ = pid;

  // The first line, "listening on 127.0.0.1:PORT", within a few seconds.
  std::string line;
  pollfd p{out[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
    char buf[256];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  const std::string prefix = "listening on 127.0.0.1:";
  if (line.rfind(prefix, 0) != 0) {
    failure_ = "the server said '" + line + "'";
    Stop();
    return;
  }
  port_ = std::atoi(line.c_str() + prefix.size());
}

StudioProcess::~StudioProcess() { Stop(); }

void StudioProcess::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // Makes a second Stop(), such as the destructor's, do nothing.
  pid_ = -1;
}

std::string StudioProcess::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace ps::test
