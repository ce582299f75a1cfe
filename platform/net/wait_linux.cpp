// The blocking primitive of Conn and Listener on Linux: ppoll on the socket
// and the waker's eventfd.
#include "platform/net/wait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "internal/base/format.h"
#include "internal/base/syserror.h"

namespace net {

waker::waker() : fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  // Without an eventfd no deadline could ever be moved; nothing can go on.
  if (fd_ < 0) std::abort();
}

waker::~waker() { ::close(fd_); }

void waker::signal() const {
  uint64_t one = 1;
  // A full counter already wakes the waiter, so a failed write loses nothing.
  [[maybe_unused]] ssize_t n = ::write(fd_, &one, sizeof one);
}

base::Result<waitResult> waitFor(int fd, short events, const waker& w, Deadline deadline) {
  pollfd fds[2] = {{fd, events, 0}, {w.fd(), POLLIN, 0}};
  timespec ts{};
  timespec* timeout = nullptr;
  if (deadline != NoDeadline) {
    auto left = deadline - std::chrono::steady_clock::now();
    if (left <= decltype(left)::zero()) return waitResult::timedOut;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    ts.tv_sec = ns / 1'000'000'000;
    ts.tv_nsec = ns % 1'000'000'000;
    timeout = &ts;
  }
  int n = ppoll(fds, 2, timeout, nullptr);
  if (n < 0) {
    if (errno == EINTR) return waitResult::woken;
    return base::Fail(base::Sprintf("poll: %s", base::ErrnoText(errno)));
  }
  if (n == 0) return waitResult::timedOut;
  if (fds[1].revents) {
    uint64_t count;
    [[maybe_unused]] ssize_t r = ::read(w.fd(), &count, sizeof count);
    return waitResult::woken;
  }
  return waitResult::ready;
}

}  // namespace net
