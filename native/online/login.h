// The login exchange: greeting and key, protocol version, account and
// encoded password, the list of game servers and the ticket for one of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/online/socket.h"

namespace online {

inline constexpr std::string_view protocolVersion = "1.29.1";

// One game server of the login server's list.
struct Host {
  int64_t ID = 0;
  int64_t State = 0;
  int64_t Completion = 0;
  // Filled from the account's character counts, never from the host list.
  int64_t Characters = 0;
  bool CanLog = false;

  bool Available() const { return State == 1 && CanLog; }
  friend bool operator==(const Host&, const Host&) = default;
};

struct login {
  std::unique_ptr<socket> conn;
  std::vector<Host> hosts;
};

// Connects to the login server, signs in and reads the host list. The
// connection comes back still under the deadline that open set; after an
// error it is closed.
base::Result<login> authenticate(std::string_view address, std::string_view account, std::string_view password,
                                 const observer& watch);

struct ticketFor {
  std::string ticket;
  int64_t serverID = 0;
};

// Signs in and asks for a ticket for the first available server; the login
// connection is closed on return.
base::Result<ticketFor> loginObserved(std::string_view address, std::string_view account, std::string_view password,
                                      const observer& watch);

// The ticket for a server, asked on a signed-in login connection.
base::Result<std::string> ticket(socket& s, int64_t serverID);
// The ticket of a ticket answer (the text after "AYK").
base::Result<std::string> ticketToken(std::string_view answer);
// The hosts of a host list (the text after "AH").
base::Result<std::vector<Host>> parseHosts(std::string_view text);
// The password under the greeting's key, two alphabet characters a
// character; an error for a character above 255.
base::Result<std::string> encodePassword(std::string_view password, std::string_view key);

}  // namespace online
