// TCP listening and accepting on Winsock.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "internal/base/format.h"
#include "platform/net/listener.h"
#include "platform/net/wait.h"

namespace net {

Listener::Listener(int fd) : fd_(fd), wake_(std::make_unique<waker>()) {
  sockaddr_storage ss{};
  int len = sizeof ss;
  getsockname(SOCKET(fd), reinterpret_cast<sockaddr*>(&ss), &len);
  address_ = addressText(reinterpret_cast<sockaddr*>(&ss));
}

Listener::~Listener() { closesocket(SOCKET(fd_)); }

base::Result<std::unique_ptr<Listener>> Listener::Listen(std::string_view address) {
  startWinsock();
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
    return fail(base::Errorf("lookup %s: %s", hp->first, socketErrorText(rc)));
  }
  SOCKET s = WSASocketW(list->ai_family, list->ai_socktype, list->ai_protocol, nullptr, 0,
                        WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
  if (s == INVALID_SOCKET) {
    const int err = WSAGetLastError();
    freeaddrinfo(list);
    return fail(base::Errorf("socket: %s", socketErrorText(err)));
  }
  // No SO_REUSEADDR: on Windows it lets another socket take a bound port,
  // and a port in TIME_WAIT can be bound again without it.
  BOOL exclusive = TRUE;
  setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
  u_long nonBlocking = 1;
  if (::bind(s, list->ai_addr, int(list->ai_addrlen)) != 0 || ::listen(s, 64) != 0 ||
      ioctlsocket(s, FIONBIO, &nonBlocking) != 0) {
    const int err = WSAGetLastError();
    freeaddrinfo(list);
    closesocket(s);
    return fail(base::Errorf("bind: %s", socketErrorText(err)));
  }
  freeaddrinfo(list);
  return std::unique_ptr<Listener>(new Listener(int(s)));
}

base::Result<std::unique_ptr<Conn>> Listener::Accept() {
  for (;;) {
    {
      std::lock_guard lock(mu_);
      if (closed_) return base::Failf("accept tcp %s: %w", address_, ErrClosed());
    }
    SOCKET s = ::accept(SOCKET(fd_), nullptr, nullptr);
    if (s != INVALID_SOCKET) return Conn::Adopt(int(s));
    const int err = WSAGetLastError();
    if (err != WSAEWOULDBLOCK && err != WSAEINTR && err != WSAECONNABORTED && err != WSAECONNRESET) {
      return base::Failf("accept tcp %s: %s", address_, socketErrorText(err));
    }
    auto r = waitFor(fd_, POLLIN, *wake_, NoDeadline);
    if (!r) return base::Failf("accept tcp %s: %w", address_, r.error());
  }
}

}  // namespace net
