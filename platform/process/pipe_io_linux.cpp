/*
 * Writes whole buffers to a descriptor, copies and closes descriptors, and lists environment
 * names. WriteAll turns a vanished reader into a failed Result instead of a delivered SIGPIPE. Dup
 * hands back a new descriptor that the caller must Close.
 */
#include "platform/process/pipe_io.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "internal/base/format.h"

extern char** environ;

namespace process {

base::Result<> WriteAll(int fd, std::string_view data) {
  // SIGPIPE is held back for this thread while it writes; one that a
  // failed write raised is taken before the mask is restored.
  sigset_t pipeSignal, old;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
  base::Result<> r;
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      r = base::Failf("write: %s", n < 0 ? std::strerror(errno) : "short write");
      break;
    }
    data.remove_prefix(size_t(n));
  }
  // A caller that already blocked SIGPIPE keeps the signal pending. Otherwise the zero timeout
  // makes this a poll, which ends once none is pending.
  if (!r && !sigismember(&old, SIGPIPE)) {
    const timespec now{};
    while (sigtimedwait(&pipeSignal, nullptr, &now) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return r;
}

base::Result<int> Dup(int fd) {
  // Numbers start at 3, so the copy never fills the slot of a closed standard stream.
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (copy < 0) return base::Failf("dup: %s", std::strerror(errno));
  return copy;
}

void Close(int fd) {
  if (fd >= 0) ::close(fd);
}

std::vector<std::string> EnvironmentNames() {
  std::vector<std::string> names;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view entry = *e;
    const size_t eq = entry.find('=');
    if (eq != std::string_view::npos) names.emplace_back(entry.substr(0, eq));
  }
  return names;
}

}  // namespace process
