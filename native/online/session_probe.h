// Tests and benchmarks only: the session's own fields and steps, for those
// that set up or read what only the online module touches.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "native/online/session.h"

namespace online {

// The session's own fields and steps, for tests that set up or read what
// only the module touches.
struct sessionProbe {
  // Binds each reference to the session's own member, so a write through the probe changes the
  // live session and a probe must not outlive its session. Nothing here takes mu: where the
  // session's tasks may touch the same data, the caller locks it first.
  explicit sessionProbe(Session& s)
      : conn(s.conn),
        mu(s.mu),
        state(s.state),
        fightGroupAutoLock(s.fightGroupAutoLock),
        loading(s.loading),
        exitGI(s.exitGI),
        done(s.done),
        animateMove(s.animateMove),
        moveAck(s.moveAck),
        lastEmote(s.lastEmote),
        pause(s.pause),
        feedback(s.feedback),
        clock(s.clock),
        pingPeriod(s.pingPeriod),
        s_(s) {}

  // Runs the step with no lock of its own; sessionFixture::apply holds mu around the call.
  base::Result<> apply(std::string_view packet) { return s_.apply(packet); }
  base::Result<> enter() { return s_.enter(); }
  void startTasks() { s_.startTasks(); }
  base::Result<> send(std::string_view text) { return s_.send(text); }
  State& target() { return s_.target(); }
  base::Result<> ended() const { return s_.ended(); }
  bool idle() const { return s_.idle(); }
  bool travelReady() const { return s_.travelReady(); }
  base::Result<> equipmentRequest(std::string_view packet) { return s_.equipmentRequest(packet); }
  base::Result<> sendChatRequest(std::string_view packet) { return s_.sendChatRequest(packet); }
  bool receivedChatItem(const Item& item) const { return s_.receivedChatItem(item); }
  base::Result<> finishMove(int64_t cell, bool exit) { return s_.finishMove(cell, exit); }
  base::Result<> requestMove(int64_t width, const std::vector<int64_t>& path, bool animate) {
    return s_.requestMove(width, path, animate);
  }
  base::Result<std::string> exportSession(readPause& p, int pid) { return s_.exportSession(p, pid); }
  base::Error connectionError(const base::Error& readErr) const { return s_.connectionError(readErr); }
  base::Time now() const { return s_.now(); }
  consumed interactivePacket(State& target, std::string_view packet) { return s_.interactivePacket(target, packet); }
  consumed combatPacket(State& target, std::string_view packet) { return s_.combatPacket(target, packet); }
  base::Result<> partyInvitation(State& target, std::string_view text) { return s_.partyInvitation(target, text); }
  base::Result<> sendChatLocked(std::string_view packet) { return s_.sendChatLocked(packet); }
  base::Result<> reportPacket(std::string_view packet) { return s_.reportPacket(packet); }
  base::Result<> enterFight(int64_t fight, int64_t leader) { return s_.enterFight(fight, leader); }
  base::Result<> fightAction(State& t, std::string_view packet) { return s_.fightAction(t, packet); }

  std::unique_ptr<socket>& conn;
  sessionMutex& mu;
  State& state;
  bool& fightGroupAutoLock;
  std::unique_ptr<State>& loading;
  bool& exitGI;
  std::shared_ptr<closeSignal>& done;
  bool& animateMove;
  std::string& moveAck;
  base::Time& lastEmote;
  // Tests set and clear this under mu. While it is set the keep-alive holds still, and a reader
  // whose read times out parks in it.
  std::shared_ptr<readPause>& pause;
  // The type is written with its namespace because the member has the same name, which would
  // otherwise change its meaning inside the struct.
  online::feedback& feedback;
  // A reference to the pointer itself, so a test can put its own clock into the session; that
  // clock must outlive the session's use of it.
  base::Clock*& clock;
  // SessionTest sets this after enter and before startTasks, so the keep-alive starts with the new
  // period.
  std::chrono::nanoseconds& pingPeriod;

 private:
  Session& s_;
};

}  // namespace online
