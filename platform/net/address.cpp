// The address helpers shared by Conn, Listener and the socket sharing.
#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#endif

#include "internal/base/format.h"
#include "platform/net/wait.h"

namespace net {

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

// Splits at the last colon and strips the brackets: "[::1]:80" gives "::1" and "80", while
// "::1:80" is refused because the host part still holds colons. An empty host passes, as in ":80";
// an empty port does not. The port is not checked to be a number.
base::Result<std::pair<std::string, std::string>> splitHostPort(std::string_view address) {
  auto bad = [&](std::string_view why) { return base::Failf("address %s: %s", address, why); };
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

// On success the caller owns the list and must release it with freeaddrinfo. It may mix IPv4 and
// IPv6 entries.
base::Result<addrinfo*> resolve(std::string_view address, bool passive) {
  TRY_ASSIGN(auto hp, splitHostPort(address));
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  if (passive) hints.ai_flags = AI_PASSIVE;
  addrinfo* list = nullptr;
  // With AI_PASSIVE a null host yields the wildcard address, so ":80" listens on all interfaces.
  const char* host = passive && hp.first.empty() ? nullptr : hp.first.c_str();
  if (int rc = getaddrinfo(host, hp.second.c_str(), &hints, &list); rc != 0) {
#ifdef _WIN32
    return base::Failf("lookup %s: %s", hp.first, socketErrorText(rc));
#else
    return base::Failf("lookup %s: %s", hp.first, gai_strerror(rc));
#endif
  }
  return list;
}

}  // namespace net
