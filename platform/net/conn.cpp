// TCP connections, the part both systems share: the error sentinels, the
// deadlines and the wait of one call for its side of the socket.
#include "platform/net/conn.h"

#include "internal/base/format.h"
#include "platform/net/wait.h"

namespace net {

const base::Error& ErrDeadline() {
  static const base::Error e = base::Error::New("i/o timeout", base::ErrorKind::DeadlineExceeded);
  return e;
}

const base::Error& ErrClosed() {
  static const base::Error e = base::Error::New("use of closed network connection", base::ErrorKind::Closed);
  return e;
}

const base::Error& ErrEOF() {
  static const base::Error e = base::Error::New("EOF", base::ErrorKind::EndOfFile);
  return e;
}

base::Error Conn::opError(std::string_view op, const base::Error& cause) const {
  return base::Errorf("%s tcp %s->%s: %w", op, local_, remote_, cause);
}

base::Result<> Conn::await(side& s, short events, std::string_view op) {
  for (;;) {
    Deadline deadline;
    {
      std::lock_guard lock(mu_);
      if (closed_ || taken_) return base::Fail(opError(op, ErrClosed()));
      deadline = s.deadline;
    }
    if (deadline != NoDeadline && std::chrono::steady_clock::now() >= deadline) {
      return base::Fail(opError(op, ErrDeadline()));
    }
    auto r = waitFor(fd_, events, s.wake, deadline);
    if (!r) return base::Fail(opError(op, r.error()));
    if (*r == waitResult::ready) return {};
  }
}

void Conn::SetDeadline(Deadline d) {
  SetReadDeadline(d);
  SetWriteDeadline(d);
}

void Conn::SetReadDeadline(Deadline d) {
  {
    std::lock_guard lock(mu_);
    read_->deadline = d;
  }
  read_->wake.signal();
}

void Conn::SetWriteDeadline(Deadline d) {
  {
    std::lock_guard lock(mu_);
    write_->deadline = d;
  }
  write_->wake.signal();
}

}  // namespace net
