// TCP listening and accepting.
#include "platform/net/listener.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "internal/base/format.h"
#include "internal/base/syserror.h"
#include "platform/net/wait.h"

namespace net {

Listener::Listener(int fd) : fd_(fd), wake_(std::make_unique<waker>()) {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len);
  address_ = addressText(reinterpret_cast<sockaddr*>(&ss));
}

Listener::~Listener() { ::close(fd_); }

base::Result<std::unique_ptr<Listener>> Listener::Listen(std::string_view address) {
  auto fail = [&](const base::Error& cause) { return base::Failf("listen tcp %s: %w", address, cause); };
  auto hp = splitHostPort(address);
  if (!hp) return fail(hp.error());
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* list = nullptr;
  const char* host = hp->first.empty() ? nullptr : hp->first.c_str();
  if (int rc = getaddrinfo(host, hp->second.c_str(), &hints, &list); rc != 0) {
    return fail(base::Errorf("lookup %s: %s", hp->first, gai_strerror(rc)));
  }
  int fd = ::socket(list->ai_family, list->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, list->ai_protocol);
  if (fd < 0) {
    freeaddrinfo(list);
    return fail(base::Errorf("socket: %s", base::ErrnoText(errno)));
  }
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (::bind(fd, list->ai_addr, list->ai_addrlen) != 0 || ::listen(fd, 64) != 0) {
    int err = errno;
    freeaddrinfo(list);
    ::close(fd);
    return fail(base::Errorf("bind: %s", base::ErrnoText(err)));
  }
  freeaddrinfo(list);
  return std::unique_ptr<Listener>(new Listener(fd));
}

base::Result<std::unique_ptr<Conn>> Listener::Accept() {
  for (;;) {
    {
      std::lock_guard lock(mu_);
      if (closed_) return base::Failf("accept tcp %s: %w", address_, ErrClosed());
    }
    int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd >= 0) return Conn::Adopt(fd);
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
      return base::Failf("accept tcp %s: %s", address_, base::ErrnoText(errno));
    }
    auto r = waitFor(fd_, POLLIN, *wake_, NoDeadline);
    if (!r) return base::Failf("accept tcp %s: %w", address_, r.error());
  }
}

}  // namespace net
