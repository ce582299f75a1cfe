// The game session: the live connection to the game server and the game
// state it keeps. Its reader task applies every incoming packet to the
// state; every request to the server is one of its operations, run under
// the session's one lock, which also guards every write to the connection.
// The frame loop never reads the live state, only the per-frame Snapshot.
//
// The fields in lower case are the module's: the other files of the online
// module (requests, updaters, the hand-off) use them with mu held.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "native/online/feedback.h"
#include "native/online/signal.h"
#include "native/online/socket.h"
#include "native/online/state.h"

namespace online {

// A pending hand-off pause of the reader task.
struct readPause {
  // Closed by the reader task once it has stopped reading.
  closeSignal ready;
  // One value: true goes on reading, false ends the reader task.
  boolSlot resume;
  // Read but not yet taken as a packet when the reader stopped.
  std::string partial;
  // Closes the duplicate of the game socket made for the hand-off, when
  // there is one.
  std::function<void()> closeFile;
};

// Whether an updater consumed a packet, and the error of a write it made.
struct consumed {
  bool handled = false;
  base::Result<> result;
};

// The name tables of the fight log, published once at start-up.
struct combatNames {
  std::map<int64_t, std::string> monsters, spells;
};
void SetCombatNames(std::map<int64_t, std::string> monsters, std::map<int64_t, std::string> spells);
// The published tables; empty ones before SetCombatNames.
std::shared_ptr<const combatNames> combatNameTables();

// The move request for a path of cells on a map of width W: "GA001" and one
// step code per step. Module-level, no state.
base::Result<std::string> moveRequest(int64_t width, const std::vector<int64_t>& path);

class Session {
 public:
  // A session on a connection to the game server for the character self,
  // with a zero state but for Self and ServerID.
  Session(std::unique_ptr<socket> conn, int64_t self);
  // Closes the connection and joins the tasks.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Closes the connection, ending a pending hand-off pause; may be called
  // by anyone at any time and more than once (a second call gets the
  // connection's error for closing a closed connection).
  base::Result<> Close();
  // A copy of the live state that shares nothing the session changes
  // later, with LoadingMap, expired emotes and regenerated life points as
  // the screens must see them. Take one per frame and share it.
  State Snapshot();

  // The walk: MoveAnimated asks for a walk along path (cells from the
  // character's cell to the destination) that the frame loop animates;
  // FinishMove acknowledges it at its end; FinishExit acknowledges it with
  // the map-exit exchange as its last step, onto an exit, begins;
  // RedirectMove changes the destination during an approved walk.
  base::Result<> MoveAnimated(int64_t width, const std::vector<int64_t>& path);
  base::Result<> FinishMove(int64_t cell);
  base::Result<> FinishExit(int64_t cell);
  base::Result<> RedirectMove(int64_t width, const std::vector<int64_t>& path);

  // Plays an emote (1 to 21, known ones only); at most one request every
  // 800 ms goes out, the others succeed without writing.
  base::Result<> UseEmote(int64_t id);
  // Sits down or stands up.
  base::Result<> ToggleSit() { return UseEmote(1); }
  // Turns the character to a direction 0 to 7.
  base::Result<> Face(int64_t direction);

  void SetFightGroupAutoLock(bool on);

  // --- module ---

  // Enters the world on the creator's task before any task runs: asks for
  // the character, applies packets until the first map is known, asks for
  // the contacts and clears the connection's deadline.
  base::Result<> enter();
  // Starts the reader and keep-alive tasks.
  void startTasks();
  // The reader task: applies every packet until the session ends.
  void listen();
  // Writes "ping" every pingPeriod until the reader ends or a ping fails.
  void keepAlive();
  // The error that ends the session for a failed read. mu held.
  base::Error connectionError(const base::Error& readErr) const;
  // Applies one packet to the target state. mu held (or no task running).
  base::Result<> apply(std::string_view packet);
  base::Result<> send(std::string_view text) { return conn->send(text); }
  base::Time now() const { return clock->Now(); }
  // The state packets go to: the loading one during a map change.
  State& target() { return loading ? *loading : state; }
  // The request rule's first check: the stored error, as the same value.
  base::Result<> ended() const;

  base::Result<> requestMove(int64_t width, const std::vector<int64_t>& path, bool animate);
  base::Result<> finishMove(int64_t cell, bool exit);

  // Steps of the dispatch that other features of the module fill in.
  consumed interactivePacket(State& target, std::string_view packet);
  consumed combatPacket(State& target, std::string_view packet);
  base::Result<> partyInvitation(State& target, std::string_view text);

  std::unique_ptr<socket> conn;
  std::mutex mu;
  State state;
  bool fightGroupAutoLock = false;
  std::unique_ptr<State> loading;
  bool exitGI = false;
  std::shared_ptr<closeSignal> done = std::make_shared<closeSignal>();
  bool animateMove = false;
  std::string moveAck;
  base::Time lastEmote;
  std::shared_ptr<readPause> pause;
  online::feedback feedback;
  // What "now" is for the session's times; tests put a fake clock here
  // before the tasks start.
  base::Clock* clock = &base::SystemClock();
  std::chrono::nanoseconds pingPeriod = std::chrono::seconds(20);

 private:
  // The session's own cases of the dispatch.
  base::Result<> ownCase(State& t, std::string_view packet);
  base::Result<> mapChange(State& t, std::string_view rest);
  base::Result<> commit();
  void actorEntries(State& t, std::string_view rest);
  base::Result<> gameAction(State& t, std::string_view rest);
  // Stores the error that ends the session. mu held.
  void end(base::Error err);

  std::thread reader_, keeper_;
};

}  // namespace online
