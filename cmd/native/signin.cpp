/*
 * Rebuilds a handed-over session and checks handshake bytes from a file descriptor, queues updater
 * events between threads, and opens local sessions. Both descriptor readers go through readFull,
 * so a stream that ends early is an error and never yields partial data. The event queue does not
 * wait for room or for an event; its mutex covers each push and pop.
 */
#include "cmd/native/signin.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cmd/native/handover.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/system.h"
#include "internal/clientpatch/keys.h"
#include "native/online/handoff.h"
#include "native/online/realm.h"

namespace {

// Reads exactly n bytes; EndOfFile when the stream ends first.
base::Result<> readFull(int fd, uint8_t* p, size_t n) {
  // A read may return fewer bytes than asked, so p and n advance until nothing is left; one
  // interrupted by a signal is tried again.
  while (n > 0) {
    const int64_t got = base::sys::Read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return base::Failf("read: %s", std::strerror(errno));
    if (got == 0) return base::Fail(base::Error::New("unexpected end of input", base::ErrorKind::EndOfFile));
    p += got;
    n -= size_t(got);
  }
  return {};
}

}  // namespace

bool eventQueue::TryPush(updateEvent e) {
  std::lock_guard lock(mu_);
  // A full queue refuses the new event at once and keeps the older ones.
  if (q_.size() >= capacity) return false;
  q_.push_back(std::move(e));
  return true;
}

std::optional<updateEvent> eventQueue::TryPop() {
  std::lock_guard lock(mu_);
  if (q_.empty()) return std::nullopt;
  updateEvent e = std::move(q_.front());
  q_.pop_front();
  return e;
}

base::Result<std::unique_ptr<online::Session>> restoreGame(int fd) {
  uint8_t head[4];
  TRY(readFull(fd, head, sizeof head));
  // Lowest byte first: 2C 01 00 00 gives 300. The range check comes before the buffer is made, so
  // the limit also bounds the allocation.
  const uint32_t n = uint32_t(head[0]) | uint32_t(head[1]) << 8 | uint32_t(head[2]) << 16 | uint32_t(head[3]) << 24;
  if (n < 1 || n > maxSessionRecord) return base::Fail("invalid session length");
  std::string record(n, '\0');
  TRY(readFull(fd, reinterpret_cast<uint8_t*>(record.data()), n));
  return online::RestoreSession(record);
}

base::Result<> signalFrom(int fd, char want) {
  uint8_t got = 0;
  TRY(readFull(fd, &got, 1));
  if (char(got) != want) return base::Fail("unexpected release handshake");
  return {};
}

base::Secret takePassword() {
  char* v = std::getenv("BRENLO_PASSWORD");
  base::Secret out;
  if (v) {
    out.Append(v);
    // Wiped before the variable is removed, since the pointer from getenv need not stay valid
    // after that.
    base::Wipe(v, std::strlen(v));
  }
  base::sys::UnsetEnv("BRENLO_PASSWORD");
  return out;
}

base::Result<std::unique_ptr<online::Session>> connectLocal(const std::string& user, std::string_view password,
                                                            const std::string& character, bool createEgidor) {
  if (createEgidor) return online::CreateEgidor(user, password, character);
  return online::Connect(user, password, character);
}
