// Opening, sending, reading and the observed exchange.
#include "native/online/socket.h"

#include <atomic>

#include "internal/base/format.h"
#include "native/online/refusals.h"
#include "native/online/secret.h"

namespace online {

namespace {

// Atomic because a test may change it while other threads read it; held as a count of nanoseconds.
std::atomic<int64_t> timeoutNanos{std::chrono::nanoseconds(std::chrono::seconds(12)).count()};

}  // namespace

std::chrono::nanoseconds ioTimeout() { return std::chrono::nanoseconds(timeoutNanos.load()); }

void setIOTimeoutForTests(std::chrono::nanoseconds d) { timeoutNanos.store(d.count()); }

// The reader is made from *conn before conn is moved, so it must be declared ahead of conn_. The
// move passes on ownership only; the connection the reader uses stays where it is.
socket::socket(std::unique_ptr<net::Conn> conn)
    : reader(std::make_unique<packetReader>(*conn)), conn_(std::move(conn)) {}

base::Result<std::unique_ptr<socket>> socket::open(std::string_view address) {
  TRY_ASSIGN(auto conn, net::Conn::Dial(address, ioTimeout()));
  // Covers reads and writes from the start. send renews only the write side, so reads keep this
  // deadline until someone moves it.
  conn->SetDeadline(std::chrono::steady_clock::now() + ioTimeout());
  return std::make_unique<socket>(std::move(conn));
}

base::Result<> socket::send(std::string_view text) {
  conn_->SetWriteDeadline(std::chrono::steady_clock::now() + ioTimeout());
  std::string wire;
  // Room for the two closing bytes too, so that no append reallocates and leaves a copy behind
  // that wipe cannot reach.
  wire.reserve(text.size() + 2);
  wire.append(text);
  wire.append("\n\0", 2);
  auto r = conn_->Write(wire);
  // The buffer may hold credentials; it does not outlive the write.
  wipe(wire);
  return r;
}

base::Result<std::string> socket::read() { return reader->next(); }

base::Result<std::string> socket::exchangeObserved(std::string_view request, std::string_view prefix,
                                                   const observer& watch) {
  if (!request.empty()) TRY(send(request));
  for (;;) {
    auto packet = read();
    if (!packet) return base::Failf("waiting for %s: %w", prefix, packet.error());
    // Tested before the refusal and not shown to watch. With prefix ASK|7| the packet ASK|7|Bob|12
    // returns Bob|12.
    if (packet->starts_with(prefix)) return packet->substr(prefix.size());
    if (watch) watch(*packet);
    if (auto refused = refusal(*packet)) return base::Fail(*refused);
  }
}

}  // namespace online
