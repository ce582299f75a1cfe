// The session's life: entering the world, the reader and keep-alive tasks,
// the error that ends it, closing, and the per-frame snapshot.
#include "native/online/session.h"

#include <algorithm>
#include <atomic>

#include "internal/base/format.h"

namespace online {

namespace {

// Starts with empty tables, so readers get a valid pointer before anything is published.
std::atomic<std::shared_ptr<const combatNames>> publishedNames{std::make_shared<const combatNames>()};

}  // namespace

void SetCombatNames(std::map<int64_t, std::string> monsters, std::map<int64_t, std::string> spells) {
  // The new tables are complete before the swap and const after it; a reader holding the old
  // pointer keeps the old tables alive.
  publishedNames.store(std::make_shared<const combatNames>(combatNames{std::move(monsters), std::move(spells)}));
}

std::shared_ptr<const combatNames> combatNameTables() { return publishedNames.load(); }

Session::Session(std::unique_ptr<socket> c, int64_t self) : conn(std::move(c)) {
  state.Self = self;
  state.ServerID = conn->serverID;
}

Session::~Session() {
  (void)Close();
  // The reader closes done as it ends, which wakes the keeper from its wait. Either thread may
  // never have been started, hence the joinable checks.
  if (reader_.joinable()) reader_.join();
  if (keeper_.joinable()) keeper_.join();
}

base::Result<> Session::ended() const {
  if (state.Err) return base::Fail(state.Err);
  return {};
}

void Session::SetFightGroupAutoLock(bool on) {
  std::lock_guard lock(mu);
  fightGroupAutoLock = on;
}

base::Result<> Session::enter() {
  const std::string self = std::to_string(state.Self);
  TRY_ASSIGN(std::string answer, conn->exchange("AS" + self, "ASK|" + self + "|"));
  // The exchange leaves out the prefix it matched, so the packet is put together again for the
  // updater.
  state.updateStats("ASK|" + self + "|" + answer);
  TRY(send("GC1"));
  // Map 0 means that no map is known yet. Reading needs no lock here, as no other task is running.
  while (state.Map == 0) {
    auto packet = conn->read();
    if (!packet) return base::Fail(connectionError(packet.error()));
    std::lock_guard lock(mu);
    TRY(apply(*packet));
  }
  TRY(send("cL"));
  conn->conn().SetDeadline(net::NoDeadline);
  return {};
}

void Session::startTasks() {
  reader_ = std::thread([this] { listen(); });
  keeper_ = std::thread([this] { keepAlive(); });
}

// Must run before end, which drops the loading state this message is built from.
base::Error Session::connectionError(const base::Error& readErr) const {
  const State& s = loading ? *loading : state;
  if (!s.disconnectReason.Text.empty()) return base::Errorf("%s: %w", s.disconnectReason.Text, readErr);
  if (loading) return base::Errorf("loading map %d from map %d: %w", loading->Map, state.Map, readErr);
  return base::Errorf("game connection on map %d: %w", state.Map, readErr);
}

void Session::end(base::Error err) {
  loading.reset();
  state.Moving = false;
  state.MoveApproved = false;
  if (state.Barter || state.TradeInvite) {
    // An open exchange dies with the connection, but its Ack is carried over into the fresh
    // record.
    const uint64_t ack = state.npc().Ack;
    state.npc() = NPC{};
    state.npc().Ack = ack;
  }
  animateMove = false;
  moveAck.clear();
  state.Err = std::move(err);
}

void Session::listen() {
  for (;;) {
    std::string partial;
    // Read without mu, so that requests and snapshots go on while the reader waits for the server.
    auto packet = conn->reader->next(&partial);
    std::unique_lock lock(mu);
    // An expired deadline is the signal to stop only while a pause is pending; without one it ends
    // the session like any failed read.
    if (pause && !packet && packet.error().Is(base::ErrorKind::DeadlineExceeded)) {
      // Close resets pause while this task waits, so the task keeps its own reference.
      auto p = pause;
      p->partial = std::move(partial);
      p->ready.close();
      // Close and other holders of mu must be able to run during the wait; Close itself puts the
      // false that ends it.
      lock.unlock();
      if (!p->resume.take()) break;
      // The resume may have put a new connection in place; the bytes that
      // were waiting when the reader stopped come first.
      conn->reader = std::make_unique<packetReader>(conn->conn(), p->partial);
      continue;
    }
    base::Error err;
    if (!packet) {
      err = connectionError(packet.error());
      // Saved now because end discards the loading state.
      if (loading) state.disconnectReason = loading->disconnectReason;
      state.disconnected();
    } else if (auto r = apply(*packet); !r) {
      err = r.error();
    }
    if (err) {
      end(std::move(err));
      break;
    }
  }
  (void)Close();
  done->close();
}

void Session::keepAlive() {
  auto tick = std::chrono::steady_clock::now();
  for (;;) {
    // Like a ticker, a tick that could not be taken in time is dropped.
    tick = std::max(tick + pingPeriod, std::chrono::steady_clock::now());
    // With a 20 s period, a tick due at 20 s whose write lasts until 65 s is followed by one at 65
    // s, not by those of 40 s and 60 s.
    if (done->waitUntil(tick)) return;
    base::Result<> r;
    {
      std::lock_guard lock(mu);
      // Nothing is written during a hand-off pause; the loop simply waits for the next tick.
      if (pause) continue;
      r = send("ping");
    }
    if (!r) {
      (void)Close();
      return;
    }
  }
}

base::Result<> Session::Close() {
  std::lock_guard lock(mu);
  if (pause) {
    if (pause->closeFile) pause->closeFile();
    // Lets a paused reader leave its loop; it then calls Close again, which finds no pause left.
    pause->resume.put(false);
    pause.reset();
  }
  return conn->conn().Close();
}

State Session::Snapshot() {
  State copy;
  {
    std::lock_guard lock(mu);
    copy = state;
    copy.LoadingMap = loading != nullptr || exitGI;
  }
  // The copy is the frame's own from here on: the fix-ups need no lock.
  const base::Time t = now();
  for (auto& [id, a] : copy.Actors) {
    // An emote ending exactly at t counts as expired; a zero time has no end to check.
    if (!a.EmoteUntil.IsZero() && !a.EmoteUntil.After(t)) a.clearEmote();
  }
  copy.HP = copy.healthAt(t);
  return copy;
}

}  // namespace online
