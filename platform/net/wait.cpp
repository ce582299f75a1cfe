// The blocking primitive and the address helpers shared by Conn and Listener.
#include "platform/net/wait.h"

#include <arpa/inet.h>
#include <netinet/in.h>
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

std::string addressText(const sockaddr* sa) {
  char host[INET6_ADDRSTRLEN] = {};
  if (sa->sa_family == AF_INET) {
    auto* in = reinterpret_cast<const sockaddr_in*>(sa);
    inet_ntop(AF_INET, &in->sin_addr, host, sizeof host);
    return base::Sprintf("%s:%d", host, int(ntohs(in->sin_port)));
  }
  if (sa->sa_family == AF_INET6) {
    auto* in6 = reinterpret_cast<const sockaddr_in6*>(sa);
    inet_ntop(AF_INET6, &in6->sin6_addr, host, sizeof host);
    return base::Sprintf("[%s]:%d", host, int(ntohs(in6->sin6_port)));
  }
  return "?";
}

base::Result<std::pair<std::string, std::string>> splitHostPort(std::string_view address) {
  auto bad = [&](std::string_view why) {
    return base::Failf("address %s: %s", address, why);
  };
  size_t colon = address.rfind(':');
  if (colon == std::string_view::npos) return bad("missing port in address");
  std::string_view host = address.substr(0, colon), port = address.substr(colon + 1);
  if (host.starts_with('[')) {
    if (!host.ends_with(']')) return bad("missing ']' in address");
    host = host.substr(1, host.size() - 2);
  } else if (host.find(':') != std::string_view::npos) {
    return bad("too many colons in address");
  }
  if (port.empty()) return bad("missing port in address");
  return std::pair{std::string(host), std::string(port)};
}

}  // namespace net
