// Mutexes between processes: the test program starts itself as the holder.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "internal/base/path.h"
#include "platform/namedmutex/namedmutex.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace namedmutex {
namespace {

constexpr wchar_t holderVariable[] = L"NAMEDMUTEX_TEST_HOLD";

// The holder's side, run only in a child: it takes the mutex named by the
// variable "<folder>|<name>", then leaves the file "<name>.held" in the
// folder to say so, and waits to be ended. scripts/test starts it too, to
// hold the launcher's preparation lock.
TEST(NamedMutexHolder, HoldsUntilEnded) {
  wchar_t value[1024];
  const DWORD n = GetEnvironmentVariableW(holderVariable, value, 1024);
  if (n == 0 || n >= 1024) GTEST_SKIP() << "only as the child of the cross-process tests";
  const std::string spec = base::PathToUTF8(std::filesystem::path(std::wstring(value, n)));
  const size_t bar = spec.find('|');
  ASSERT_NE(bar, std::string::npos);
  const std::filesystem::path dir = base::PathFromUTF8(spec.substr(0, bar));
  const std::string name = spec.substr(bar + 1);
  auto m = Mutex::Create(dir, name);
  ASSERT_TRUE(m) << m.error().Message();
  testkit::WriteFile(dir / base::PathFromUTF8(name + ".held"), "");
  Sleep(INFINITE);
}

// A child of this program holding the mutex name in dir.
class holder {
 public:
  holder(const std::filesystem::path& dir, const std::string& name) : held_(dir / base::PathFromUTF8(name + ".held")) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring cmd = L"\"" + std::wstring(self) + L"\" --gtest_filter=NamedMutexHolder.*";
    SetEnvironmentVariableW(holderVariable, (dir.wstring() + L"|" + base::PathFromUTF8(name).wstring()).c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    started_ = CreateProcessW(self, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_);
    SetEnvironmentVariableW(holderVariable, nullptr);
  }
  ~holder() {
    if (!started_) return;
    End();
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  // True once the child holds the mutex.
  bool Holding() {
    for (int k = 0; started_ && k < 2000; ++k) {
      if (std::filesystem::exists(held_)) return true;
      if (WaitForSingleObject(pi_.hProcess, 10) == WAIT_OBJECT_0) return false;
    }
    return false;
  }
  // Ends the child as a crash would: it never closes the mutex itself.
  void End() {
    TerminateProcess(pi_.hProcess, 9);
    WaitForSingleObject(pi_.hProcess, INFINITE);
  }

 private:
  std::filesystem::path held_;
  PROCESS_INFORMATION pi_{};
  bool started_ = false;
};

std::string nameIn(const testkit::TempDir& dir) { return "m-" + base::PathToUTF8(dir.path().filename()); }

TEST(NamedMutex, AnotherProcessHoldsItUntilItEnds) {
  testkit::TempDir dir;
  const std::string name = nameIn(dir);
  holder child(dir.path(), name);
  ASSERT_TRUE(child.Holding());

  auto busy = Mutex::Create(dir.path(), name);
  ASSERT_FALSE(busy);
  EXPECT_TRUE(busy.error().Is(AlreadyExists())) << busy.error().Message();
  EXPECT_EQ(busy.error().Message(), "CreateMutexW " + name + ": Cannot create a file when that file already exists.");

  child.End();
  EXPECT_TRUE(Mutex::Create(dir.path(), name));
}

TEST(NamedMutex, WaiterGetsAnAbandonedMutex) {
  testkit::TempDir dir;
  const std::string name = nameIn(dir);
  holder child(dir.path(), name);
  ASSERT_TRUE(child.Holding());
  std::atomic<bool> returned{false};
  std::thread waiter([&] {
    auto r = WaitReleased(dir.path(), name);
    EXPECT_TRUE(r) << r.error().Message();
    returned = true;
  });
  Sleep(100);
  EXPECT_FALSE(returned.load());
  child.End();
  waiter.join();
  EXPECT_TRUE(returned.load());
}

TEST(NamedMutex, NamesWithABackslashAreRefused) {
  testkit::TempDir dir;
  for (const char* name : {"a\\b", "Global\\x", "c:"}) {
    auto m = Mutex::Create(dir.path(), name);
    ASSERT_FALSE(m) << name;
    EXPECT_TRUE(m.error().Message().starts_with("invalid mutex name ")) << m.error().Message();
  }
}

}  // namespace
}  // namespace namedmutex
