// The old process's side of the session hand-off: pausing the idle
// session, taking its socket out for the new process with the record of
// its state, and resuming when the hand-off is called off.
#include "native/online/handoff.h"

#include <thread>

#include "internal/base/format.h"
#include "native/online/transfer_record.h"
#include "platform/sockshare/share.h"

namespace online {

namespace {

constexpr auto pausePoll = std::chrono::milliseconds(5);

}  // namespace

bool Session::idle() const {
  return !state.Err && !loading && !exitGI && !state.Moving && !state.MoveApproved && !state.combat().Active &&
         !state.npc().Active() && !state.Portail.Open && !state.lobby().pending;
}

base::Result<std::string> Session::Handoff(int pid) {
  std::unique_lock lock(mu);
  if (pid <= 0 || !idle() || pause) return base::Fail("session unavailable for handoff");
  auto p = std::make_shared<readPause>();
  // Wakes the reader task: its pending read fails on the deadline.
  conn->conn().SetReadDeadline(std::chrono::steady_clock::now());
  pause = p;
  lock.unlock();
  while (!p->ready.closed() && !done->closed()) p->ready.waitUntil(std::chrono::steady_clock::now() + pausePoll);
  if (!p->ready.closed()) return base::Fail(net::ErrClosed());
  lock.lock();
  if (pause != p) return base::Fail(net::ErrClosed());
  auto record = exportSession(*p, pid);
  if (record) return record;
  auto resumed = resume(p);
  if (!resumed) return base::Fail(base::Join({record.error(), resumed.error()}));
  return base::Fail(record.error());
}

base::Result<std::string> Session::exportSession(readPause& p, int pid) {
  if (!idle()) return base::Fail("session became busy");
  transfer t;
  t.Version = transferVersion;
  t.State = state;
  t.Prefix = p.partial;
  for (const Message& line : state.Messages) t.ItemData.push_back(line.itemData);
  t.LastEmote = lastEmote;
  t.RegenStart = state.regenStart;
  t.RegenInterval = state.regenInterval;
  TRY_ASSIGN(int file, sockshare::Take(conn->conn()));
  p.file = file;
  p.closeFile = [file] { sockshare::Release(file); };
  TRY_ASSIGN(t.Info, sockshare::Offer(file, pid));
  return encodeTransfer(t);
}

base::Result<> Session::CancelHandoff() {
  std::lock_guard lock(mu);
  if (!pause) return {};
  return resume(pause);
}

base::Result<> Session::resume(const std::shared_ptr<readPause>& paused) {
  // paused may be the session's own pointer, which is cleared here.
  const std::shared_ptr<readPause> p = paused;
  if (pause == p) pause.reset();
  base::Result<> result;
  if (p->file >= 0) {
    auto rebuilt = sockshare::Connect(p->file);
    sockshare::Release(p->file);
    p->file = -1;
    p->closeFile = nullptr;
    if (rebuilt) {
      auto next = std::make_unique<socket>(std::move(*rebuilt));
      next->serverID = conn->serverID;
      conn = std::move(next);
    } else {
      result = base::Fail(rebuilt.error());
    }
  } else {
    conn->conn().SetReadDeadline(net::NoDeadline);
  }
  // A session that cannot go on ends like any other, with its error kept
  // for the screens.
  if (!result) end(base::Errorf("resume after handoff: %w", result.error()));
  p->resume.put(bool(result));
  return result;
}

}  // namespace online
