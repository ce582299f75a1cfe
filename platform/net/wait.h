// Waiting on a socket with a deadline and a wake-up signal: the one blocking
// primitive of the module. A waker is a descriptor that other threads signal
// when they move a deadline or close the socket (an eventfd on Linux, a
// loopback datagram socket connected to itself on Windows); the waiting
// thread then rereads its state.
#pragma once

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

#include <string>

#include "internal/base/error.h"
#include "platform/net/conn.h"

namespace net {

class waker {
 public:
  waker();
  ~waker();
  waker(const waker&) = delete;
  waker& operator=(const waker&) = delete;
  void signal() const;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// One direction of the connection: its deadline (guarded by the
// connection's lock) and the signal that tells a blocked call to look again.
struct Conn::side {
  Deadline deadline = NoDeadline;
  waker wake;
};

enum class waitResult { ready, woken, timedOut };

// Waits until fd shows one of events (POLLIN, POLLOUT), w is signalled or
// the deadline comes. A signal is consumed before returning woken.
base::Result<waitResult> waitFor(int fd, short events, const waker& w, Deadline deadline);

// "ip:port", "[ip]:port" for IPv6.
std::string addressText(const sockaddr* sa);
// Splits "host:port" or "[host]:port"; an error for anything else.
base::Result<std::pair<std::string, std::string>> splitHostPort(std::string_view address);

#ifdef _WIN32
// Winsock, started once for the process before the first socket.
void startWinsock();
// The text of a Winsock error, worded as the system texts of the Linux
// layer ("connection refused").
std::string socketErrorText(int err);
// A second handle of the connection's socket in this process, which the
// connection then no longer uses: its calls fail with ErrClosed and its
// Close and end leave the stream open (platform/sockshare hands the handle
// on).
base::Result<int> takeSocket(Conn& conn);
#endif

}  // namespace net
