// Named mutexes as flock(2) locks: a lock belongs to one open file
// description, so two opens in one process exclude each other just as two
// processes do, and the kernel drops the lock with the last descriptor.
#include "platform/namedmutex/namedmutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/syserror.h"

namespace namedmutex {

namespace {

namespace fs = std::filesystem;

// The name is a single file name: a separator would let it point anywhere.
base::Result<fs::path> lockPath(const fs::path& dir, std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return base::Failf("invalid mutex name %q", name);
  }
  return dir / (std::string(name) + ".lock");
}

base::Result<int> openLock(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return base::Failf("open %s: %s", base::PathToUTF8(path), base::ErrnoText(errno));
  return fd;
}

base::Result<> lock(int fd, int op, const fs::path& path) {
  while (::flock(fd, op) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return base::Failf("lock %s: %w", base::PathToUTF8(path), AlreadyExists());
    return base::Failf("lock %s: %s", base::PathToUTF8(path), base::ErrnoText(errno));
  }
  return {};
}

}  // namespace

void Mutex::Close() {
  if (sys_ >= 0) ::close(int(sys_));
  sys_ = -1;
}

base::Result<Mutex> Mutex::Create(const fs::path& dir, std::string_view name) {
  TRY_ASSIGN(fs::path path, lockPath(dir, name));
  TRY_ASSIGN(int fd, openLock(path));
  Mutex m(fd);
  TRY(lock(fd, LOCK_EX | LOCK_NB, path));
  return m;
}

base::Result<> WaitReleased(const fs::path& dir, std::string_view name) {
  TRY_ASSIGN(fs::path path, lockPath(dir, name));
  TRY_ASSIGN(int fd, openLock(path));
  auto r = lock(fd, LOCK_EX, path);
  ::close(fd);
  return r;
}

}  // namespace namedmutex
