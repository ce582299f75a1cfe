// TCP connections on Winsock: dialing, reads and writes, closing, and the
// second handle that the socket sharing takes out of a connection.
//
// Every socket is non-blocking and never inherited by child processes. A
// Close shuts the stream down at once (as on Linux) unless the socket was
// taken for another process; the handle itself is closed with the object,
// so a call still blocked on it never picks up a reused handle.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>

#include "internal/base/format.h"
#include "platform/net/conn.h"
#include "platform/net/wait.h"

namespace net {

namespace {

std::string localOf(int fd) {
  sockaddr_storage ss{};
  int len = sizeof ss;
  if (getsockname(SOCKET(fd), reinterpret_cast<sockaddr*>(&ss), &len) != 0) return "?";
  return addressText(reinterpret_cast<sockaddr*>(&ss));
}

std::string remoteOf(int fd) {
  sockaddr_storage ss{};
  int len = sizeof ss;
  if (getpeername(SOCKET(fd), reinterpret_cast<sockaddr*>(&ss), &len) != 0) return "?";
  return addressText(reinterpret_cast<sockaddr*>(&ss));
}

base::Error lastError() { return base::Error::New(socketErrorText(WSAGetLastError())); }

// Connects s to one address, waiting until the deadline. The wait is a
// select: WSAPoll does not report a refused connection on every Windows.
base::Result<> connectOne(SOCKET s, const addrinfo* ai, Deadline deadline) {
  if (::connect(s, ai->ai_addr, int(ai->ai_addrlen)) == 0) return {};
  if (int err = WSAGetLastError(); err != WSAEWOULDBLOCK) {
    return base::Failf("connect: %s", socketErrorText(err));
  }
  for (;;) {
    auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return base::Fail(ErrDeadline());
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(s, &writable);
    FD_SET(s, &failed);
    const long long us = std::min<long long>(left.count(), 1'000'000'000LL);
    timeval tv{long(us / 1'000'000), long(us % 1'000'000)};
    int n = select(0, nullptr, &writable, &failed, &tv);
    if (n == SOCKET_ERROR) return base::Failf("connect: %s", socketErrorText(WSAGetLastError()));
    if (n > 0) break;
  }
  int err = 0;
  int len = sizeof err;
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&err), &len) != 0) err = WSAGetLastError();
  if (err != 0) return base::Failf("connect: %s", socketErrorText(err));
  return {};
}

}  // namespace

Conn::Conn(int fd)
    : fd_(fd),
      local_(localOf(fd)),
      remote_(remoteOf(fd)),
      read_(std::make_unique<side>()),
      write_(std::make_unique<side>()) {}

Conn::~Conn() { closesocket(SOCKET(fd_)); }

std::unique_ptr<Conn> Conn::Adopt(int fd) {
  startWinsock();
  const SOCKET s = SOCKET(fd);
  u_long nonBlocking = 1;
  ioctlsocket(s, FIONBIO, &nonBlocking);
  // An accepted socket is inheritable unless told otherwise.
  SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
  BOOL one = TRUE;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&one), sizeof one);
  return std::unique_ptr<Conn>(new Conn(fd));
}

base::Result<std::unique_ptr<Conn>> Conn::Dial(std::string_view address, std::chrono::nanoseconds timeout) {
  startWinsock();
  Deadline deadline = std::chrono::steady_clock::now() + timeout;
  auto fail = [&](const base::Error& cause) { return base::Failf("dial tcp %s: %w", address, cause); };
  auto resolved = resolve(address, false);
  if (!resolved) return fail(resolved.error());
  addrinfo* list = *resolved;
  base::Error last = base::Error::New("no address");
  for (const addrinfo* ai = list; ai; ai = ai->ai_next) {
    SOCKET s = WSASocketW(ai->ai_family, ai->ai_socktype, ai->ai_protocol, nullptr, 0,
                          WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (s == INVALID_SOCKET) {
      last = base::Errorf("socket: %s", socketErrorText(WSAGetLastError()));
      continue;
    }
    u_long nonBlocking = 1;
    ioctlsocket(s, FIONBIO, &nonBlocking);
    auto r = connectOne(s, ai, deadline);
    if (r) {
      freeaddrinfo(list);
      return Adopt(int(s));
    }
    closesocket(s);
    last = r.error();
    if (last.Is(ErrDeadline())) break;
  }
  freeaddrinfo(list);
  return fail(last);
}

base::Result<size_t> Conn::Read(std::span<char> buf) {
  for (;;) {
    TRY(await(*read_, POLLIN, "read"));
    const int want = buf.size() > 0x7fffffff ? 0x7fffffff : int(buf.size());
    int n = ::recv(SOCKET(fd_), buf.data(), want, 0);
    const int err = n < 0 ? WSAGetLastError() : 0;
    if (n > 0) return size_t(n);
    {
      // A Close between the wait and the receive shuts the stream down,
      // which reads as its end: report the close that caused it.
      std::lock_guard lock(mu_);
      if (closed_ || taken_) return base::Fail(opError("read", ErrClosed()));
    }
    if (n == 0) return base::Fail(ErrEOF());
    if (err == WSAEWOULDBLOCK || err == WSAEINTR) continue;
    return base::Fail(opError("read", base::Error::New(socketErrorText(err))));
  }
}

base::Result<> Conn::Write(std::string_view data) {
  while (!data.empty()) {
    TRY(await(*write_, POLLOUT, "write"));
    const int want = data.size() > 0x7fffffff ? 0x7fffffff : int(data.size());
    int n = ::send(SOCKET(fd_), data.data(), want, 0);
    if (n >= 0) {
      data.remove_prefix(size_t(n));
      continue;
    }
    const int err = WSAGetLastError();
    if (err == WSAEWOULDBLOCK || err == WSAEINTR) continue;
    return base::Fail(opError("write", base::Error::New(socketErrorText(err))));
  }
  return {};
}

base::Result<> Conn::CloseWrite() {
  {
    std::lock_guard lock(mu_);
    if (closed_ || taken_) return base::Fail(opError("close", ErrClosed()));
  }
  if (::shutdown(SOCKET(fd_), SD_SEND) != 0) return base::Fail(opError("close", lastError()));
  return {};
}

base::Result<> Conn::Close() {
  bool taken;
  {
    std::lock_guard lock(mu_);
    if (closed_) return base::Fail(opError("close", ErrClosed()));
    closed_ = true;
    taken = taken_;
  }
  // A shutdown acts on the socket, not the handle: it would end the stream
  // for the handle that was taken too.
  if (!taken) ::shutdown(SOCKET(fd_), SD_BOTH);
  read_->wake.signal();
  write_->wake.signal();
  return {};
}

base::Result<int> takeSocket(Conn& conn) {
  {
    std::lock_guard lock(conn.mu_);
    if (conn.closed_ || conn.taken_) return base::Fail(conn.opError("take", ErrClosed()));
  }
  WSAPROTOCOL_INFOW info{};
  if (WSADuplicateSocketW(SOCKET(conn.fd_), GetCurrentProcessId(), &info) != 0) {
    return base::Failf("WSADuplicateSocketW: %s", socketErrorText(WSAGetLastError()));
  }
  SOCKET second = WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0,
                             WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  if (second == INVALID_SOCKET) return base::Failf("WSASocketW: %s", socketErrorText(WSAGetLastError()));
  {
    std::lock_guard lock(conn.mu_);
    conn.taken_ = true;
  }
  conn.read_->wake.signal();
  conn.write_->wake.signal();
  return int(second);
}

}  // namespace net
