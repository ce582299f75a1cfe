// The game connection: one TCP connection carrying text packets, each sent
// packet ended by a line feed and a NUL, each received packet by a NUL, with
// the waiting step that every exchange with a login or game server runs on.
//
// A socket has no lock: its owner sees to it that one task reads at a time
// and that writes never interleave.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "internal/base/error.h"
#include "native/online/packet_reader.h"
#include "platform/net/conn.h"

namespace online {

// Sees every packet that an exchange skips, refusals included.
using observer = std::function<void(const std::string& packet)>;

// The connect time-out, the deadline that open puts on a new connection and
// the write deadline of every send: 12 seconds.
std::chrono::nanoseconds ioTimeout();
// Tests only: shortens the time-outs above for the whole process.
void setIOTimeoutForTests(std::chrono::nanoseconds d);

class socket {
 public:
  // Dials "host:port" and puts a deadline of now + ioTimeout on the
  // connection for reading and writing; the owner renews or clears it.
  static base::Result<std::unique_ptr<socket>> open(std::string_view address);
  explicit socket(std::unique_ptr<net::Conn> conn);

  // Writes the text, a line feed and a NUL in one write, under a fresh
  // write deadline.
  base::Result<> send(std::string_view text);
  // The next packet's text.
  base::Result<std::string> read();
  // Sends request (nothing when empty) and gives the rest of the first
  // packet that begins with prefix. Other packets go to the observer, then
  // end the exchange when they are refusals, else are skipped. Sets no
  // deadline of its own.
  base::Result<std::string> exchangeObserved(std::string_view request, std::string_view prefix, const observer& watch);
  base::Result<std::string> exchange(std::string_view request, std::string_view prefix) {
    return exchangeObserved(request, prefix, nullptr);
  }

  net::Conn& conn() { return *conn_; }

  // The game server this connection leads to; 0 on a login connection.
  int64_t serverID = 0;
  // Every incoming packet is read through it.
  std::unique_ptr<packetReader> reader;

 private:
  std::unique_ptr<net::Conn> conn_;
};

}  // namespace online
