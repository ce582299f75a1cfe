// The character selection: the open game connection while the player looks
// at the character screens, kept alive by a ping every 20 seconds, with the
// account's roster. Every operation uses the selection up: it takes the
// connection out and, when the connection stays usable, hands it on in a
// new Selection that it returns, or in the game Session it starts.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "internal/base/error.h"
#include "native/online/roster.h"
#include "native/online/session.h"
#include "native/online/socket.h"

namespace online {

class Selection;

// What an operation hands back: the started session, or the selection
// that goes on with the connection, and its error. Both are empty when the
// connection has been closed.
struct SelectionStep {
  std::unique_ptr<Session> session;
  std::unique_ptr<Selection> next;
  base::Error err;
};

struct NameOffer {
  std::string name;
  std::unique_ptr<Selection> next;
  base::Error err;
};

using Colors = std::array<int64_t, 3>;

inline constexpr std::chrono::seconds selectionPingPeriod{20};

class Selection {
 public:
  Selection(std::unique_ptr<socket> conn, std::vector<Character> roster, std::string question,
            std::chrono::nanoseconds pingPeriod);
  // Closes the connection when the selection still holds it.
  ~Selection();
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  // In the server's order.
  std::vector<Character> Characters;
  // Empty when the account has none.
  std::string SecretQuestion;

  // The connection's close error; nothing when the selection no longer
  // holds it.
  base::Result<> Close();
  // A name the server suggests.
  NameOffer RandomName();
  // Deletes the character id named name; the answer to the secret question
  // is used for the request only.
  SelectionStep TryDelete(int64_t id, std::string_view name, std::string_view answer);
  // Enters the world with the character of that name (ignoring case; the
  // first one when empty).
  base::Result<std::unique_ptr<Session>> Select(std::string_view name);
  // Creates the character and enters the world with it.
  base::Result<std::unique_ptr<Session>> Create(std::string_view name, int64_t cls, int64_t sex, Colors colors);
  // The same, keeping the selection when the server refuses the creation
  // or the character is invalid.
  SelectionStep TryCreate(std::string_view name, int64_t cls, int64_t sex, Colors colors);

  // --- module ---

  // Takes the connection out and stops the keep-alive; without one, the
  // error of the failed ping that closed it, once, else "character
  // selection already closed".
  base::Result<std::unique_ptr<socket>> take();
  SelectionStep create(std::string_view name, int64_t cls, int64_t sex, bool keep, Colors colors);
  SelectionStep start(std::string_view name, std::string_view creation, bool keep);

 private:
  void keepAlive();
  // A new selection over conn with this one's question.
  std::unique_ptr<Selection> handOn(std::unique_ptr<socket> conn, std::vector<Character> roster) const;

  std::chrono::nanoseconds pingPeriod_;
  std::mutex mu_;
  std::condition_variable wake_;
  std::unique_ptr<socket> conn_;
  bool stopped_ = false;
  base::Error pingErr_;
  std::thread timer_;
};

// A selection over conn whose keep-alive runs every pingPeriod.
std::unique_ptr<Selection> newSelection(std::unique_ptr<socket> conn, std::vector<Character> roster,
                                        std::string question,
                                        std::chrono::nanoseconds pingPeriod = selectionPingPeriod);
// Connects to the game server, presents the ticket and reads the roster.
base::Result<std::unique_ptr<Selection>> gameSelection(std::string_view address, std::string_view ticket,
                                                       std::string question, int64_t serverID);
// The greeting, the ticket and the roster on a new game connection.
base::Result<std::vector<Character>> roster(socket& s, std::string_view ticket);

}  // namespace online
