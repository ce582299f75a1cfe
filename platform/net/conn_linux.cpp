// TCP connections on POSIX sockets: dialing, reads and writes, closing.
#include "platform/net/conn.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "internal/base/format.h"
#include "internal/base/syserror.h"
#include "platform/net/wait.h"

namespace net {

namespace {

std::string localOf(int fd) {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return "?";
  return addressText(reinterpret_cast<sockaddr*>(&ss));
}

std::string remoteOf(int fd) {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return "?";
  return addressText(reinterpret_cast<sockaddr*>(&ss));
}

// Connects fd to one address, waiting until the deadline.
base::Result<> connectOne(int fd, const addrinfo* ai, Deadline deadline) {
  if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) return {};
  if (errno != EINPROGRESS) return base::Failf("connect: %s", base::ErrnoText(errno));
  waker never;
  for (;;) {
    TRY_ASSIGN(waitResult r, waitFor(fd, POLLOUT, never, deadline));
    if (r == waitResult::timedOut) return base::Fail(ErrDeadline());
    if (r == waitResult::ready) break;
  }
  int err = 0;
  socklen_t len = sizeof err;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
  if (err != 0) return base::Failf("connect: %s", base::ErrnoText(err));
  return {};
}

}  // namespace

Conn::Conn(int fd)
    : fd_(fd),
      local_(localOf(fd)),
      remote_(remoteOf(fd)),
      read_(std::make_unique<side>()),
      write_(std::make_unique<side>()) {}

Conn::~Conn() { ::close(fd_); }

std::unique_ptr<Conn> Conn::Adopt(int fd) {
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return std::unique_ptr<Conn>(new Conn(fd));
}

base::Result<std::unique_ptr<Conn>> Conn::Dial(std::string_view address, std::chrono::nanoseconds timeout) {
  Deadline deadline = std::chrono::steady_clock::now() + timeout;
  auto fail = [&](const base::Error& cause) { return base::Failf("dial tcp %s: %w", address, cause); };
  auto resolved = resolve(address, false);
  if (!resolved) return fail(resolved.error());
  addrinfo* list = *resolved;
  base::Error last = base::Error::New("no address");
  for (const addrinfo* ai = list; ai; ai = ai->ai_next) {
    int fd = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
    if (fd < 0) {
      last = base::Errorf("socket: %s", base::ErrnoText(errno));
      continue;
    }
    auto r = connectOne(fd, ai, deadline);
    if (r) {
      freeaddrinfo(list);
      return Adopt(fd);
    }
    ::close(fd);
    last = r.error();
    if (last.Is(ErrDeadline())) break;
  }
  freeaddrinfo(list);
  return fail(last);
}

base::Result<size_t> Conn::Read(std::span<char> buf) {
  for (;;) {
    TRY(await(*read_, POLLIN, "read"));
    ssize_t n = ::recv(fd_, buf.data(), buf.size(), MSG_DONTWAIT);
    if (n > 0) return size_t(n);
    {
      // A Close between the wait and the receive shuts the stream down,
      // which reads as its end: report the close that caused it.
      std::lock_guard lock(mu_);
      if (closed_) return base::Fail(opError("read", ErrClosed()));
    }
    if (n == 0) return base::Fail(ErrEOF());
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
    return base::Fail(opError("read", base::Error::New(base::ErrnoText(errno))));
  }
}

base::Result<> Conn::Write(std::string_view data) {
  while (!data.empty()) {
    TRY(await(*write_, POLLOUT, "write"));
    ssize_t n = ::send(fd_, data.data(), data.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n >= 0) {
      data.remove_prefix(size_t(n));
      continue;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
    return base::Fail(opError("write", base::Error::New(base::ErrnoText(errno))));
  }
  return {};
}

base::Result<> Conn::CloseWrite() {
  {
    std::lock_guard lock(mu_);
    if (closed_) return base::Fail(opError("close", ErrClosed()));
  }
  if (::shutdown(fd_, SHUT_WR) != 0) {
    return base::Fail(opError("close", base::Error::New(base::ErrnoText(errno))));
  }
  return {};
}

base::Result<> Conn::Close() {
  {
    std::lock_guard lock(mu_);
    if (closed_) return base::Fail(opError("close", ErrClosed()));
    closed_ = true;
  }
  // The descriptor stays open until destruction, so a call still blocked on
  // it can never pick up a reused number; shutdown ends the stream now.
  ::shutdown(fd_, SHUT_RDWR);
  read_->wake.signal();
  write_->wake.signal();
  return {};
}

}  // namespace net
