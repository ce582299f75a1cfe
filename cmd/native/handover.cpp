#include "cmd/native/handover.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "cmd/native/options.h"
#include "cmd/native/release_driver.h"
#include "cmd/native/signin.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "internal/clientpatch/keys.h"
#include "platform/process/pipe_io.h"
#include "platform/process/process.h"
#include "platform/sockshare/share.h"

namespace {

namespace fs = std::filesystem;

std::atomic<int64_t> startupLimit{std::chrono::nanoseconds(std::chrono::seconds(45)).count()};

std::function<void(std::string_view)>& stepHook() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

void reached(std::string_view step) {
  if (stepHook()) stepHook()(step);
}

base::Result<> writeAll(int fd, std::string_view data) {
  auto r = process::WriteAll(fd, data);
  if (!r) return base::FailWrap("write to release", r.error());
  return {};
}

// The writer task's report: one value, put once, never waited for by the
// task, so that it ends on its own after a time-out.
struct report {
  std::mutex mu;
  std::condition_variable cv;
  std::optional<base::Result<>> value;

  void put(base::Result<> r) {
    std::lock_guard lock(mu);
    value = std::move(r);
    cv.notify_all();
  }
  // The report, or none once d has passed.
  std::optional<base::Result<>> wait(std::chrono::nanoseconds d) {
    std::unique_lock lock(mu);
    cv.wait_for(lock, d, [&] { return value.has_value(); });
    return value;
  }
};

// Writes the length and the record on in, then waits for "R" on out; both
// descriptors are the task's own copies, closed when it ends.
void writeRecord(int in, int out, std::string record, std::shared_ptr<report> done) {
  const uint32_t n = uint32_t(record.size());
  const char head[4] = {char(n & 0xff), char(n >> 8 & 0xff), char(n >> 16 & 0xff), char(n >> 24 & 0xff)};
  auto r = writeAll(in, std::string_view(head, 4));
  if (r) r = writeAll(in, record);
  if (r) r = signalFrom(out, 'R');
  process::Close(in);
  process::Close(out);
  done->put(std::move(r));
}

// The stop of a started child: kills it, waits for it, resumes the session.
struct childGuard {
  process::Process& child;
  online::Session& session;
  bool paused = false;
  bool done = false;
  ~childGuard() {
    if (done) return;
    (void)child.Kill();
    (void)child.Wait();
    if (!paused) return;
    if (auto r = session.CancelHandoff(); !r) base::Logf("resume game connection: %v", r.error());
  }
};

}  // namespace

void setHandoverTimeoutForTests(std::chrono::nanoseconds d) { startupLimit.store(d.count()); }

void setHandoverStepHookForTests(std::function<void(std::string_view)> hook) { stepHook() = std::move(hook); }

std::vector<std::string> handoverArgs(const options& opt, std::string_view transition) {
  std::vector<std::string> args = opt.args;
  if (!transition.empty() && transition == opt.updateKey) {
    args.insert(args.end(), {"-updates", opt.updates, "-update-key", opt.updateKey, "-update-dir", opt.updateDir});
  }
  return args;
}

base::Result<> switchGame(const std::string& dir, online::Session& s, const options& opt) {
  // 1. The release checked again, its program kept open.
  auto keys = clientpatch::ParsePublicKeys(opt.updateKey);
  if (!keys) return base::Fail(keys.error());
  TRY_ASSIGN(const installedRelease r, installed(dir, *keys));
  // 2-3. The child, on two pipes and the socket channel.
  process::Options o = replacement(r, true, handoverArgs(opt, transitionKeys()));
  o.in = process::Stream::Pipe();
  o.out = process::Stream::Pipe();
  TRY_ASSIGN(const sockshare::Channel ch, sockshare::NewChannel());
  o.setEnv.push_back(sockshare::ChildVariable(ch));
  auto started = process::Process::Start(o);
  process::Close(ch.Child);
  if (!started) {
    process::Close(ch.Parent);
    return base::Fail(started.error());
  }
  process::Process child = std::move(*started);
  sockshare::Attach(child.Pid(), ch.Parent);
  // 4. From here on every failure stops the child.
  childGuard guard{child, s};
  reached("started");
  // 5-6. The paused session's record.
  auto record = s.Handoff(child.Pid());
  guard.paused = true;
  if (!record) return base::Fail(record.error());
  if (record->size() > maxSessionRecord) return base::Fail("session too large");
  reached("record");
  // 7-8. The record written and "R" read by a task of their own, for at
  // most the start-up limit.
  TRY_ASSIGN(const int in, process::Dup(child.Stdin()));
  auto out = process::Dup(child.Stdout());
  if (!out) {
    process::Close(in);
    return base::Fail(out.error());
  }
  auto done = std::make_shared<report>();
  std::thread(writeRecord, in, *out, std::move(*record), done).detach();
  auto ready = done->wait(std::chrono::nanoseconds(startupLimit.load()));
  if (!ready) return base::Fail("replacement startup timed out");
  TRY(std::move(*ready));
  reached("ready");
  // 9. The release recorded, whole or not at all.
  fs::path folder = base::PathFromUTF8(dir).lexically_normal();
  if (folder.filename().empty()) folder = folder.parent_path();
  const std::string name = base::PathToUTF8(folder.filename());
  TRY(base::WriteFileAtomic(folder.parent_path() / "current", name, "current-*"));
  reached("current");
  // 10-11. The go-ahead. When it cannot be written the next start runs
  // the new release while this one plays on.
  if (auto g = writeAll(child.Stdin(), "G"); !g) {
    base::Logf("handover failed after %s became current: %v", name, g.error());
    return g;
  }
  guard.done = true;
  return {};
}
