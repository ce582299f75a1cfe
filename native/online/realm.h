// Signing in: the open login-server connection that the server picker
// works with (Realm: the game servers, the account's character counts and
// a reader task that queues every later packet), and the entry points that
// sign in without a picker and go on to the character selection or into
// the world.
//
// The login server is on port 4444 and the game server on port 5555 of the
// same host; the game server is always reached at the configured address,
// never at one taken from the login server's answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "internal/base/error.h"
#include "native/online/login.h"
#include "native/online/selection.h"
#include "native/online/session.h"
#include "native/online/socket.h"

namespace online {

// The host of the sign-in service, a setting of the client's build
// (BRENLO_SIGNIN_HOST); the local machine unless a build names another.
#ifndef BRENLO_SIGNIN_HOST
#define BRENLO_SIGNIN_HOST "127.0.0.1"
#endif
inline constexpr std::string_view SignInServiceHost = BRENLO_SIGNIN_HOST;
inline constexpr std::string_view LocalHost = "127.0.0.1";

// The chosen server cannot be entered now; the login connection stays
// usable. Only this value keeps a realm open: other errors with the same
// text close it.
const base::Error& ErrServerUnavailable();

class realmQueue;
class Realm;

// What a server choice hands back: the selection on success; the realm,
// still open, with ErrServerUnavailable; otherwise only the error.
struct RealmChoice {
  std::unique_ptr<Selection> selection;
  std::unique_ptr<Realm> realm;
  base::Error err;
};

class Realm {
 public:
  Realm();
  ~Realm();
  Realm(const Realm&) = delete;
  Realm& operator=(const Realm&) = delete;

  // In the login server's order, with the account's character counts.
  std::vector<Host> Hosts;
  int64_t RemainingMS = 0;
  // From an "Ad" packet during the login; empty when none.
  std::string Alias;

  // Applies the host-list updates queued since the last call, without
  // waiting; true when the list changed. On an error the owner closes the
  // realm.
  base::Result<bool> PollHosts();
  // Asks for a ticket for the server and opens the character selection on
  // the game server.
  static RealmChoice TryChoose(std::unique_ptr<Realm> realm, int64_t serverID);
  // Closes the login connection and ends the reader task.
  void Close();

  // --- module ---

  // The login's observer: the secret question ("AQ") and the alias ("Ad").
  void observe(const std::string& packet);
  // The rest of an "AxK" answer: the subscription time and the counts.
  base::Result<> counts(std::string_view rest);
  // The rest of an "AH" packet: the new list, keeping the counts.
  base::Result<> updateHosts(std::string_view rest);
  base::Result<std::unique_ptr<Selection>> choose(int64_t serverID);
  // Starts the reader task on conn.
  void startReader();

  // The account's secret question, passed to the character selection.
  std::string question;
  // Where the game server is reached.
  std::string game;
  std::unique_ptr<socket> conn;
  std::unique_ptr<realmQueue> incoming;

 private:
  std::thread reader_;
};

// The realm of the local servers, or of the sign-in service's.
base::Result<std::unique_ptr<Realm>> ListServers(std::string_view account, std::string_view password, bool useService);
base::Result<std::unique_ptr<Realm>> listServers(std::string_view loginAddress, std::string_view gameAddress,
                                                 std::string_view account, std::string_view password);

// Signs in, takes a ticket for the first available server and opens the
// character selection.
base::Result<std::unique_ptr<Selection>> signIn(std::string_view loginAddress, std::string_view gameAddress,
                                                std::string_view account, std::string_view password);
base::Result<std::unique_ptr<Selection>> SignInQuillane(std::string_view account, std::string_view password);

// Signs in on the local servers and enters the world with the named
// character (the first one when the name is empty); CreateEgidor first
// creates it on an account that has none.
base::Result<std::unique_ptr<Session>> Connect(std::string_view account, std::string_view password,
                                               std::string_view character);
base::Result<std::unique_ptr<Session>> CreateEgidor(std::string_view account, std::string_view password,
                                                    std::string_view character);
base::Result<std::unique_ptr<Session>> openSession(std::string_view loginAddress, std::string_view gameAddress,
                                                   std::string_view account, std::string_view password, bool create,
                                                   std::string_view character);

}  // namespace online
