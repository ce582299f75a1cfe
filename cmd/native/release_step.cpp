#include "cmd/native/release_step.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

#include "cmd/native/handover.h"
#include "cmd/native/options.h"
#include "cmd/native/run_end.h"
#include "cmd/native/signin.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "internal/base/system.h"
#include "native/world/fight_facts.h"

namespace {

namespace fs = std::filesystem;

constexpr base::Duration retryAfter = std::chrono::seconds(30);

base::Result<> writeByte(int fd, char c) {
  for (;;) {
    const int64_t n = base::sys::Write(fd, &c, 1);
    if (n == 1) return {};
    if (n < 0 && errno == EINTR) continue;
    return base::Failf("write: %s", n < 0 ? std::strerror(errno) : "short write");
  }
}

// The release the "current" file of the update folder names; empty when none.
std::string currentRelease(const fs::path& updateDir) {
  auto text = base::ReadFile(updateDir / "current", 4096);
  if (!text) return "";
  std::string_view s = *text;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.remove_suffix(1);
  return base::PathToUTF8(base::PathFromUTF8(s).filename());
}

// Removes a superseded staged release in a task nobody waits for; its
// errors are ignored.
void removeInBackground(const fs::path& updateDir, const fs::path& folder, const std::string& generation) {
  if (!removableRelease(updateDir, folder, generation)) return;
  std::thread([folder] {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }).detach();
}

}  // namespace

bool removableRelease(const fs::path& updateDir, const fs::path& folder, const std::string& generation) {
  std::error_code ec;
  const fs::path dir = fs::weakly_canonical(updateDir, ec);
  if (ec) return false;
  const fs::path target = fs::weakly_canonical(folder, ec);
  if (ec || target.parent_path() != dir) return false;
  const std::string name = base::PathToUTF8(target.filename());
  if (!name.starts_with("release-") || name == generation || name == currentRelease(dir)) return false;
  return fs::symlink_status(folder, ec).type() == fs::file_type::directory;
}

base::Result<> sessionLink::startRestored() { return s_.StartRestored(); }

void sessionLink::notice(const std::string& text) { s_.UpdateNotice(text); }

base::Result<> sessionLink::switchGame(const std::string& dir, const options& opt) {
  return ::switchGame(dir, s_, opt);
}

base::Result<> afterFrame(updates* u, const releaseWorld& g) {
  if (!u || !g.link || g.framesDrawn == 0) return {};
  if (u->restoring) {
    TRY(writeByte(u->out, 'R'));
    TRY(signalFrom(u->in, 'G'));
    TRY(g.link->startRestored());
    g.link->notice("Mise à jour installée.");
    u->restoring = false;
    return {};
  }
  if (auto e = u->events.TryPop()) {
    if (!e->text.empty()) g.link->notice(e->text);
    if (e->dir.empty()) return {};
    g.link->notice("Mise à jour prête. Installation dès que possible.");
    if (!u->pending.empty() && u->pending != e->dir) removeInBackground(u->dir, u->pending, u->generation);
    u->pending = e->dir;
    u->retry = {};
  }
  if (u->pending.empty()) return {};
  const base::Time now = g.clock->Now();
  const online::State& s = g.state;
  if ((!u->retry.IsZero() && now.Before(u->retry)) || s.Moving || s.MoveApproved || s.LoadingMap ||
      world::fightFactsOf(s).active || s.npc().Active() || s.Portail.Open || !g.route.empty() || g.station) {
    return {};
  }
  auto r = g.link->switchGame(u->pending, g.opt);
  if (r) return base::Fail(FinishedSmokeTest());
  base::Logf("keeping current client: %v", r.error());
  if (u->retry.IsZero()) g.link->notice("Installation différée. Nouvelle tentative dans 30 secondes.");
  u->retry = now.Add(retryAfter);
  return {};
}
