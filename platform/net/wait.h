// Waiting on a socket with a deadline and a wake-up signal: the one blocking
// primitive of the module. A waker is an eventfd that other threads signal
// when they move a deadline or close the socket; the waiting thread then
// rereads its state.
#pragma once

#include <sys/socket.h>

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

enum class waitResult { ready, woken, timedOut };

// Waits until fd shows one of events (POLLIN, POLLOUT), w is signalled or
// the deadline comes. A signal is consumed before returning woken.
base::Result<waitResult> waitFor(int fd, short events, const waker& w, Deadline deadline);

// "ip:port", "[ip]:port" for IPv6.
std::string addressText(const sockaddr* sa);
// Splits "host:port" or "[host]:port"; an error for anything else.
base::Result<std::pair<std::string, std::string>> splitHostPort(std::string_view address);

}  // namespace net
