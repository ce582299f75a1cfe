/*
 * Answers the tests' file system questions with plain POSIX calls for links, modes, named pipes
 * and an abrupt end of the process.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "testkit/system_files.h"

namespace testkit {

bool LinkFolder(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::error_code ec;
  std::filesystem::create_directory_symlink(target, link, ec);
  return !ec;
}

bool LinkFile(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::error_code ec;
  std::filesystem::create_symlink(target, link, ec);
  return !ec;
}

::testing::AssertionResult OwnerOnly(const std::filesystem::path& path) {
  struct stat st {};
  // stat follows links, so a link is judged by the mode of its target.
  if (::stat(path.c_str(), &st) != 0) return ::testing::AssertionFailure() << path << " cannot be read";
  const unsigned want = S_ISDIR(st.st_mode) ? 0700 : 0600;
  const unsigned mode = st.st_mode & 0777;
  if (mode == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << " has mode 0" << std::oct << mode << ", not 0" << want;
}

bool MakeFifo(const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

int OpenFifoWriter(const std::filesystem::path& path) {
  // O_NONBLOCK makes the open fail at once with ENXIO while nobody reads; without it the call
  // would wait for a reader.
  return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

bool DeathTestsFork() { return true; }

// SIGKILL can be neither caught nor ignored, and KilledSelf accepts only that signal. The _exit
// keeps the noreturn promise, since raise is declared as a call that returns.
void KillSelf() {
  ::raise(SIGKILL);
  ::_exit(137);
}

std::function<bool(int)> KilledSelf() { return ::testing::KilledBySignal(SIGKILL); }

}  // namespace testkit
