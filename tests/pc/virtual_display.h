// An X server of the test's own: Xvfb on a free display, for the window tests.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace pc_test {

class VirtualDisplay {
 public:
  // Xvfb picks a free display itself and writes its number to the inherited pipe end, so the read
  // below waits until that number is known. On any failure name() stays empty, which callers must
  // check.
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    char* argv[] = {const_cast<char*>("Xvfb"), const_cast<char*>("-displayfd"), const_cast<char*>(fd.c_str()),
                    const_cast<char*>("-screen"), const_cast<char*>("0"), const_cast<char*>("1024x768x24"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end, or the read would never see end of file if Xvfb quit
    // without writing.
    close(fds[1]);
    if (rc != 0) {
      // After a failed spawn the pid is unspecified; -1 keeps the destructor from signalling some
      // other process.
      pid_ = -1;
      close(fds[0]);
      return;
    }
    char buffer[16] = {};
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    if (n > 0) {
      // "99\n" is three bytes, of which two are kept, giving ":99".
      const auto length = static_cast<std::size_t>(n - (buffer[n - 1] == '\n' ? 1 : 0));
      display_.assign(1, ':');
      display_.append(buffer, length);
    }
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waiting reaps the child, so no zombie is left behind.
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& name() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace pc_test
