#include "cmd/native/release_driver.h"

#include <atomic>
#include <cstdlib>

#include "cmd/native/options.h"
#include "cmd/native/signin.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "internal/base/system.h"
#include "internal/base/unicode.h"
#include <sodium.h>

#include "build_info.h"
#include "cmd/native/run_end.h"
#include "cmd/native/updater_task.h"
#include "internal/clientpatch/digest.h"
#include "native/menus/news.h"
#include "platform/process/pipe_io.h"

namespace {

namespace fs = std::filesystem;

std::atomic<uint64_t> sequence{0};

// Takes a variable out of the environment, returning its value.
std::string takeEnv(const char* name) {
  const char* v = std::getenv(name);
  std::string out = v ? v : "";
  base::sys::UnsetEnv(name);
  return out;
}

// A release folder's own name: "release-" and more, no separator, and no
// space or control character (a stray line end in current is damage, not
// part of the name).
bool releaseName(const std::string& name) {
  if (name.size() < 8 || !name.starts_with("release-") ||
      base::PathFromUTF8(name).filename() != base::PathFromUTF8(name))
    return false;
  for (unsigned char c : name) {
    if (c <= ' ' || c == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

}  // namespace

uint64_t releaseSequence() { return sequence.load(std::memory_order_relaxed); }

std::string versionText(uint64_t running, uint64_t bundled) {
  return menus::clientVersion(int64_t(running != 0 ? running : bundled), BRENLO_VCS_REVISION, BRENLO_VCS_MODIFIED != 0);
}

std::string clientVersionText(const options& opt) { return versionText(releaseSequence(), opt.bundledSequence); }

#ifndef BRENLO_TRANSITION_KEYS
#define BRENLO_TRANSITION_KEYS ""
#endif

std::string_view transitionKeys() { return BRENLO_TRANSITION_KEYS; }

base::Result<clientpatch::PublicKeys> enterTransition(const clientpatch::PublicKeys& current,
                                                      std::string_view transition, options& opt) {
  const base::Error mismatch = base::Error::New("transition keys do not match the installed owner");
  auto next = clientpatch::ParsePublicKeys(transition);
  if (!next || next->Keys.size() != 2 || current.Keys.size() != 1 || next->Keys[0].size() != current.Keys[0].size() ||
      sodium_memcmp(next->Keys[0].data(), current.Keys[0].data(), current.Keys[0].size()) != 0) {
    return base::Fail(mismatch);
  }
  const fs::path v2 = base::PathFromUTF8(opt.updateDir) / "v2";
  TRY(base::MakePrivateDir(v2));
  opt.updateDir = base::PathToUTF8(v2);
  while (opt.updates.ends_with('/')) opt.updates.pop_back();
  opt.updates += "/v2";
  opt.updateKey = std::string(transition);
  return *next;
}

base::Result<installedRelease> installed(const fs::path& dir, const clientpatch::PublicKeys& keys) {
  TRY_ASSIGN(const std::string envelope, base::ReadFile(dir / "latest.json"));
  TRY_ASSIGN(clientpatch::Manifest m, keys.Verify(envelope));
  const fs::path program = dir / std::string(clientpatch::programPath);
  TRY_ASSIGN(process::OpenFile file, process::OpenFile::Open(program));
  clientpatch::sha256 h;
  if (auto read = file.ReadAll([&h](std::span<const uint8_t> piece) { h.update(piece); }); !read) {
    return base::FailWrap(base::PathToUTF8(program), read.error());
  }
  const std::string digest = h.hex();
  installedRelease r{.dir = dir, .sequence = m.Sequence, .files = std::move(m.Files), .program = std::move(file)};
  for (const clientpatch::File& f : r.files) {
    if (f.Path == clientpatch::programPath && f.SHA256 == digest) return r;
  }
  return base::Fail("installed executable does not match signed release");
}

base::Result<std::optional<installedRelease>> selectedRelease(const fs::path& releases, const std::string& generation,
                                                              const clientpatch::PublicKeys& keys) {
  std::string name = generation;
  if (name.empty()) {
    std::error_code ec;
    if (!fs::exists(releases / "current", ec) && !ec) return std::nullopt;
    TRY_ASSIGN(name, base::ReadFile(releases / "current"));
  }
  if (!releaseName(name)) return base::Fail("invalid installed release");
  TRY_ASSIGN(installedRelease r, installed(releases / name, keys));
  return std::optional<installedRelease>(std::move(r));
}

process::Options replacement(const installedRelease& r, bool handover, const std::vector<std::string>& args) {
  process::Options o;
  o.program = r.dir / std::string(clientpatch::programPath);
  o.programFd = r.program.Fd();
  o.args = args;
  o.setEnv = {{"BRENLO_GENERATION", base::PathToUTF8(r.dir.filename())}};
  if (handover) {
    o.setEnv.emplace_back("BRENLO_HANDOFF", "1");
    // Every spelling of the password's name is blanked.
    o.setEnv.emplace_back("BRENLO_PASSWORD", "");
    for (const std::string& name : process::EnvironmentNames()) {
      if (name != "BRENLO_PASSWORD" && base::ToUpper(name) == "BRENLO_PASSWORD") o.setEnv.emplace_back(name, "");
    }
  } else {
    o.unsetEnv = {"BRENLO_HANDOFF"};
  }
  return o;
}

namespace {

// Runs an installed release to its end in place of this process, with
// this process's arguments and output.
base::Result<> runInstalled(const installedRelease& r, const options& opt) {
  TRY_ASSIGN(process::Process child, process::Process::Start(replacement(r, false, opt.args)));
  TRY_ASSIGN(const process::Exit end, child.Wait());
  if (end.signal != 0) return base::Failf("installed release ended by signal %d", end.signal);
  if (end.status != 0) return base::Failf("installed release exited with status %d", end.status);
  return base::Fail(InstalledReleaseExited());
}

}  // namespace

base::Result<std::unique_ptr<updates>> startUpdates(std::stop_token cancel, options& opt, std::string_view transition) {
  // 1-2. The options.
  if (opt.smoke || (opt.updates.empty() && opt.updateKey.empty())) return nullptr;
  const base::Error both = base::Error::New("set both -updates and a valid -update-key");
  if (opt.updates.empty() || opt.updateKey.empty()) return base::Fail(both);
  auto keys = clientpatch::ParsePublicKeys(opt.updateKey);
  if (!keys) return base::Fail(both);
  // 3-5. The program, the release folder, the sequence, the environment.
  TRY_ASSIGN(const fs::path self, process::SelfPath());
  TRY(base::MakePrivateDir(opt.updateDir));
  const std::string commandLineArt = opt.cache;
  uint64_t runs = opt.bundledSequence;
  fs::path stepEnvelope;
  auto u = std::make_unique<updates>();
  u->generation = takeEnv("BRENLO_GENERATION");
  u->restoring = takeEnv("BRENLO_HANDOFF") == "1";
  // 6. The installed release. A client started directly that finds a
  // damaged one runs as the bundled client, so that its updater can stage
  // and install a good release; a process started as a release stops.
  auto chosen = selectedRelease(opt.updateDir, u->generation, *keys);
  if (!chosen && !u->generation.empty()) return base::Fail(chosen.error());
  if (!chosen) {
    base::Logf("installed release ignored: %v", chosen.error().Message());
  } else if (*chosen && u->generation.empty()) {
    // 8. Run it to its end; its output is this process's.
    return base::Fail(runInstalled(**chosen, opt).error());
  } else if (*chosen) {
    // 9. This process is that release.
    runs = (*chosen)->sequence;
    stepEnvelope = (*chosen)->dir / "latest.json";
    if ((*chosen)->files.size() > 1) opt.cache = base::PathToUTF8((*chosen)->dir / "cache");
    if (opt.quillane && !transition.empty() && keys->Keys.size() == 1) {
      TRY_ASSIGN(*keys, enterTransition(*keys, transition, opt));
      stepEnvelope.clear();
      // A hand-over child goes on in full mode under the new keys; any
      // other run takes a newer release signed under them.
      if (!u->restoring) {
        TRY_ASSIGN(auto newer, selectedRelease(opt.updateDir, "", *keys));
        if (newer && newer->sequence > runs) return base::Fail(runInstalled(*newer, opt).error());
      }
    }
  }
  // 10. The sequence, the handle and the updater task.
  sequence.store(runs, std::memory_order_relaxed);
  u->dir = opt.updateDir;
  updaterConfig c;
  c.stepEnvelope = stepEnvelope;
  c.keys = *keys;
  c.feed = opt.updates;
  c.releases = opt.updateDir;
  c.program = self;
  c.art = opt.cache;
  c.baseArt = commandLineArt;
  c.sequence = runs;
  u->task = startUpdater(std::move(c), u->events, cancel);
  return u;
}
