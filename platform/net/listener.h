// A TCP listener: binds an address (port 0 picks a free one) and hands out
// the accepted connections. Close wakes a blocked Accept.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "internal/base/error.h"
#include "platform/net/conn.h"

namespace net {

class waker;

class Listener {
 public:
  static base::Result<std::unique_ptr<Listener>> Listen(std::string_view address);
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // The next connection; fails with ErrClosed once the listener is closed.
  base::Result<std::unique_ptr<Conn>> Accept();
  void Close();
  // The bound "ip:port".
  std::string Address() const { return address_; }

 private:
  explicit Listener(int fd);
  int fd_;
  std::string address_;
  std::mutex mu_;
  bool closed_ = false;
  std::unique_ptr<waker> wake_;
};

}  // namespace net
