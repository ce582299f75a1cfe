// The blocking primitive of Conn and Listener on Windows: WSAPoll on the
// socket and the waker, a loopback datagram socket connected to itself (a
// wait on sockets alone stays level-triggered, so a reader and a writer
// waiting on one socket never take each other's readiness). Also Winsock's
// start and the texts of its errors.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <cstdlib>

#include "internal/base/format.h"
#include "platform/net/wait.h"

namespace net {

void startWinsock() {
  // Never cleaned up: sockets may live until the process ends.
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  // Without Winsock no socket can be made; nothing can go on.
  if (!started) std::abort();
}

std::string socketErrorText(int err) {
  // The glibc wording, so that messages read the same on both systems.
  switch (err) {
    case WSAECONNREFUSED: return "connection refused";
    case WSAECONNRESET: return "connection reset by peer";
    case WSAECONNABORTED: return "software caused connection abort";
    case WSAETIMEDOUT: return "connection timed out";
    case WSAENETUNREACH: return "network is unreachable";
    case WSAEHOSTUNREACH: return "no route to host";
    case WSAENETDOWN: return "network is down";
    case WSAEADDRINUSE: return "address already in use";
    case WSAEADDRNOTAVAIL: return "cannot assign requested address";
    case WSAEAFNOSUPPORT: return "address family not supported by protocol";
    case WSAEACCES: return "permission denied";
    case WSAENOTCONN: return "transport endpoint is not connected";
    case WSAESHUTDOWN: return "cannot send after transport endpoint shutdown";
    case WSAENOTSOCK: return "socket operation on non-socket";
    case WSAEINVAL: return "invalid argument";
    case WSAEMFILE: return "too many open files";
    case WSAENOBUFS: return "no buffer space available";
    case WSAEWOULDBLOCK: return "resource temporarily unavailable";
    case WSAHOST_NOT_FOUND: return "name or service not known";
    case WSATRY_AGAIN: return "temporary failure in name resolution";
    case WSANO_DATA: return "no address associated with hostname";
    case WSATYPE_NOT_FOUND: return "servname not supported for ai_socktype";
    case WSANO_RECOVERY: return "non-recoverable failure in name resolution";
    case WSANOTINITIALISED: return "winsock not started";
    default: return base::Sprintf("winsock error %d", err);
  }
}

waker::waker() : fd_(-1) {
  startWinsock();
  SOCKET s = WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  sockaddr_in self{};
  self.sin_family = AF_INET;
  self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int len = sizeof self;
  u_long nonBlocking = 1;
  // A connected datagram socket takes datagrams from its peer only: here
  // itself, so no other program can wake it.
  bool ok = s != INVALID_SOCKET && bind(s, reinterpret_cast<sockaddr*>(&self), sizeof self) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&self), &len) == 0 &&
            connect(s, reinterpret_cast<sockaddr*>(&self), sizeof self) == 0 &&
            ioctlsocket(s, FIONBIO, &nonBlocking) == 0;
  // Without a waker no deadline could ever be moved; nothing can go on.
  if (!ok) std::abort();
  fd_ = int(s);
}

waker::~waker() { closesocket(SOCKET(fd_)); }

void waker::signal() const {
  // A full queue already wakes the waiter, so a failed send loses nothing.
  const char one = 1;
  send(SOCKET(fd_), &one, 1, 0);
}

base::Result<waitResult> waitFor(int fd, short events, const waker& w, Deadline deadline) {
  WSAPOLLFD fds[2] = {{SOCKET(fd), events, 0}, {SOCKET(w.fd()), POLLIN, 0}};
  INT timeout = -1;
  if (deadline != NoDeadline) {
    auto left = deadline - std::chrono::steady_clock::now();
    if (left <= decltype(left)::zero()) return waitResult::timedOut;
    // Rounded up: a wait that ends before the deadline only comes back here.
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    timeout = ms > 0x7fffffff ? 0x7fffffff : INT(ms);
  }
  int n = WSAPoll(fds, 2, timeout);
  if (n == SOCKET_ERROR) return base::Fail(base::Sprintf("poll: %s", socketErrorText(WSAGetLastError())));
  if (n == 0) return waitResult::timedOut;
  if (fds[1].revents) {
    char buf[64];
    while (recv(SOCKET(w.fd()), buf, sizeof buf, 0) > 0) {
    }
    return waitResult::woken;
  }
  return waitResult::ready;
}

}  // namespace net
