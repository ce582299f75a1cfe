// Sign-in, release updates and the hand-over as the world loop meets them:
// the updater handle and its events, the start of the updater, the
// hand-over handshake, the local sign-in and the return target of the
// login screen. This is the interface start-up and the world loop need;
// the login flow and the release updater fill it in.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/base/secret.h"
#include "native/online/session.h"

// One message of the updater task: a staged release folder (empty for a
// plain notice) and a notice for the chat.
struct updateEvent {
  std::string dir;
  std::string text;
};

// The updater's events: at most two wait; the window thread reads them
// without waiting.
class eventQueue {
 public:
  static constexpr size_t capacity = 2;
  // False when the queue is full.
  bool TryPush(updateEvent e);
  std::optional<updateEvent> TryPop();

 private:
  std::mutex mu_;
  std::deque<updateEvent> q_;
};

// The updater handle; absent when no updater runs.
struct updates {
  eventQueue events;
  // Folder of the staged release waiting to be installed; empty none.
  std::string pending;
  // No hand-over attempt before this time; zero when none failed yet.
  base::Time retry;
  // This process is a hand-over child that has not taken over yet.
  bool restoring = false;
  // The update folder, and the release folder this process runs as (empty
  // when it is no installed release).
  std::filesystem::path dir;
  std::string generation;
  // The hand-over pipe: this process's standard input and output.
  int in = 0;
  int out = 1;
  // The updater task, stopped and waited for when the handle goes (last
  // member: it sends on events until then).
  std::jthread task;
};

// Where the login screen takes the player next.
enum class returnTarget { none = 0, logOff = 1, serverSelection = 2, characterSelection = 3, connectionLost = 4 };

// Reads the length-prefixed handed-over session record from fd and
// rebuilds the session without starting its tasks.
base::Result<std::unique_ptr<online::Session>> restoreGame(int fd);

// Reads one byte from fd; "unexpected release handshake" for another byte.
base::Result<> signalFrom(int fd, char want);

// Signs in to the local servers and enters the world with the character;
// create makes the character first when the account has none.
base::Result<std::unique_ptr<online::Session>> connectLocal(const std::string& user, std::string_view password,
                                                            const std::string& character, bool create);

// Takes BRENLO_PASSWORD out of the environment and returns its value; the
// bytes where the environment held it are overwritten, so the process's
// environment no longer shows it.
base::Secret takePassword();
