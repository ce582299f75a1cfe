// Rebuilding a handed-over session in the new process and starting it.
#include "internal/base/format.h"
#include "native/online/handoff.h"
#include "native/online/transfer_record.h"
#include "platform/sockshare/share.h"

namespace online {

namespace {

// How long the new process waits for the offered socket, which the old
// process sends before the record.
constexpr auto socketWait = std::chrono::seconds(5);

}  // namespace

base::Result<std::unique_ptr<Session>> RestoreSession(std::string_view record) {
  TRY_ASSIGN(transfer t, decodeTransfer(record));
  if (t.Version != transferVersion || t.ItemData.size() != t.State.Messages.size() ||
      t.Prefix.size() > packetBufferSize) {
    return base::Fail("unsupported session snapshot");
  }
  t.State.regenStart = t.RegenStart;
  t.State.regenInterval = t.RegenInterval;
  for (size_t i = 0; i < t.ItemData.size(); ++i) t.State.Messages[i].itemData = std::move(t.ItemData[i]);
  TRY_ASSIGN(int handle, sockshare::Open(t.Info, socketWait));
  auto conn = sockshare::Connect(handle);
  sockshare::Release(handle);
  if (!conn) return base::Fail(conn.error());
  auto sock = std::make_unique<socket>(std::move(*conn));
  sock->reader = std::make_unique<packetReader>(sock->conn(), t.Prefix);
  auto session = std::make_unique<Session>(std::move(sock), t.State.Self);
  session->state = std::move(t.State);
  session->lastEmote = t.LastEmote;
  return session;
}

base::Result<> Session::StartRestored() {
  base::Result<> sent;
  {
    std::lock_guard lock(mu);
    sent = send("SX");
    if (!sent) state.Err = sent.error();
  }
  if (!sent) {
    (void)Close();
    done->close();
    return sent;
  }
  startTasks();
  return {};
}

}  // namespace online
