// TCP stream connections with absolute deadlines.
//
// A Conn owns one connected socket. Reads and writes block until they are
// done, the peer fails, the connection is closed or their deadline passes;
// a deadline may be moved from any thread at any time and a blocked call
// notices at once (setting it to now wakes a blocked read). One thread reads
// and one thread writes at a time; deadlines, Close and the addresses may be
// used from anywhere.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace net {

using Deadline = std::chrono::steady_clock::time_point;
// No deadline: calls wait as long as it takes.
inline constexpr Deadline NoDeadline = Deadline::max();

// Sentinels found with Is() in the errors of the calls.
const base::Error& ErrDeadline();  // "i/o timeout", kind DeadlineExceeded
const base::Error& ErrClosed();    // "use of closed network connection", kind Closed
const base::Error& ErrEOF();       // "EOF", kind EndOfFile

// A source of bytes: what buffered readers read from.
class Reader {
 public:
  virtual ~Reader() = default;
  // Reads at least one byte into buf (buf is not empty), or fails.
  virtual base::Result<size_t> Read(std::span<char> buf) = 0;
};

class Conn final : public Reader {
 public:
  // Connects to "host:port" (a name or an address; "[v6]:port" for IPv6),
  // trying each resolved address until one answers within timeout overall.
  static base::Result<std::unique_ptr<Conn>> Dial(std::string_view address, std::chrono::nanoseconds timeout);
  // Takes ownership of a connected stream socket (the listener's accept).
  static std::unique_ptr<Conn> Adopt(int fd);
  ~Conn() override;
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;

  base::Result<size_t> Read(std::span<char> buf) override;
  // Writes every byte of data, or fails; after a failure some bytes may have
  // gone out.
  base::Result<> Write(std::string_view data);
  // Sends the end of the stream to the peer; reads still work.
  base::Result<> CloseWrite();
  // Ends the connection and wakes blocked calls, which fail with ErrClosed.
  // A second Close fails with ErrClosed.
  base::Result<> Close();

  void SetDeadline(Deadline d);
  void SetReadDeadline(Deadline d);
  void SetWriteDeadline(Deadline d);

  // "ip:port" of the two ends.
  std::string LocalAddress() const { return local_; }
  std::string RemoteAddress() const { return remote_; }

 private:
  explicit Conn(int fd);
  struct side;
  // Waits until the socket is ready for events or the side's deadline or
  // the close; the error names the operation.
  base::Result<> await(side& s, short events, std::string_view op);
  base::Error opError(std::string_view op, const base::Error& cause) const;

  friend base::Result<int> takeSocket(Conn& conn);

  int fd_;
  std::string local_, remote_;
  mutable std::mutex mu_;
  bool closed_ = false;
  // The socket was handed to platform/sockshare (Windows): calls fail and
  // nothing ends the stream.
  bool taken_ = false;
  std::unique_ptr<side> read_, write_;
};

}  // namespace net
