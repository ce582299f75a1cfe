// The release driver's costs on the window thread: the check that start-up
// adds (the signed release file verified and a program of tens of MB
// hashed), and the hand-over of a large live session to a release whose
// child restores it and answers at once, measured as the time switchGame
// blocks its caller.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "bench/large_state.h"
#include "cmd/native/handover.h"
#include "cmd/native/options.h"
#include "cmd/native/release_driver.h"
#include "cmd/native/signin.h"
#include "internal/base/files.h"
#include "native/online/session_probe.h"
#include "platform/process/process.h"
#include "testkit/fixture_tree.h"
#include "testkit/release_publisher.h"
#include "testkit/script_server.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* childVariable = "BRENLO_BENCH_HANDOVER_CHILD";

// This program started as the hand-over child: restores the record, answers
// at once, waits for the go-ahead and ends before any benchmark runs.
[[maybe_unused]] const bool handoverChild = [] {
  if (!std::getenv(childVariable)) return false;
  auto s = restoreGame(0);
  if (!s) std::_Exit(2);
  const char ready = 'R';
  if (::write(1, &ready, 1) != 1) std::_Exit(3);
  std::_Exit(signalFrom(0, 'G') ? 0 : 4);
}();

// A release of one program of n bytes, signed, in its own folder.
struct releaseFolder {
  explicit releaseFolder(const std::string& program) {
    testkit::WriteRelease(dir.path() / "release-bench", publisher.Publish(2, {{"native.exe", program}}));
    fs::permissions(path() / "native.exe", fs::perms::owner_all);
    auto k = clientpatch::ParsePublicKeys(publisher.Key().PublicBase64());
    if (k) keys = *k;
  }
  fs::path path() const { return dir.path() / "release-bench"; }
  testkit::TempDir dir;
  testkit::ReleasePublisher publisher;
  clientpatch::PublicKeys keys;
};

void BM_ReleaseCheck(benchmark::State& state) {
  releaseFolder r(testkit::RandomContent(size_t(state.range(0)) << 20, 1));
  for (auto _ : state) {
    auto checked = installed(r.path(), r.keys);
    if (!checked) {
      state.SkipWithError(checked.error().Message().c_str());
      return;
    }
    benchmark::DoNotOptimize(checked->sequence);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * (state.range(0) << 20));
}
BENCHMARK(BM_ReleaseCheck)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_HandoverToReady(benchmark::State& state) {
  auto self = process::SelfPath();
  auto program = self ? base::ReadFile(*self) : base::Result<std::string>(base::Fail(self.error()));
  if (!program) {
    state.SkipWithError(program.error().Message().c_str());
    return;
  }
  releaseFolder r(*program);
  program->clear();
  testkit::ScriptServer server({{testkit::Silent()}});
  auto conn = online::socket::open(server.Address());
  if (!conn) {
    state.SkipWithError(conn.error().Message().c_str());
    return;
  }
  auto session = std::make_unique<online::Session>(std::move(*conn), 7);
  fillLargeState(online::sessionProbe(*session).state);
  online::sessionProbe(*session).pingPeriod = std::chrono::hours(1);
  online::sessionProbe(*session).startTasks();
  options opt;
  opt.updateKey = r.publisher.Key().PublicBase64();
  opt.updateDir = r.dir.path().string();
  ::setenv(childVariable, "1", 1);
  for (auto _ : state) {
    auto done = switchGame(r.path().string(), *session, opt);
    state.PauseTiming();
    if (!done) {
      state.SkipWithError(done.error().Message().c_str());
      break;
    }
    // Takes the session back for the next round, and reaps the child.
    (void)session->CancelHandoff();
    ::wait(nullptr);
    state.ResumeTiming();
  }
  ::unsetenv(childVariable);
  (void)session->Close();
}
BENCHMARK(BM_HandoverToReady)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
