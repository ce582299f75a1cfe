// The client started with BRENLO_PASSWORD: once it runs, its environment,
// as the proc file system shows it, no longer holds the password.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cmd/native/world_test_support.h"
#include "internal/base/files.h"
#include "internal/base/system.h"
#include "testkit/start_writer.h"

namespace {

TEST(PasswordEnvironment, TheRunningClientNoLongerShowsIt) {
  nativetest::runtimeFolder rt;
  testkit::WriteStart(testkit::FixtureTree(rt.root()), {});
  const std::string secret = "pw-4b1d-unseen";
  const pid_t pid = fork();
  if (pid == 0) {
    base::sys::SetEnv("ASAN_OPTIONS", "detect_leaks=0");
    base::sys::SetEnv("BRENLO_PASSWORD", secret.c_str());
    if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
    execl(NATIVE_PROGRAM, NATIVE_PROGRAM, "-login", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  const std::string proc = "/proc/" + std::to_string(pid) + "/environ";
  bool gone = false, exited = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!gone && !exited && std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exited = true;
      break;
    }
    const std::string env = base::ReadFile(proc).value_or("");
    // Read while it runs: the program's own name is always there.
    gone = env.find("BRENLO_PASSWORD=") != std::string::npos && env.find(secret) == std::string::npos;
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(exited) << "the client ended before its environment was read";
  EXPECT_TRUE(gone);
  if (!exited) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

}  // namespace
