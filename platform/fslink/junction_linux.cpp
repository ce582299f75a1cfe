// realpath(3), statfs(2) and symlink(2).
#include "platform/fslink/junction.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/syserror.h"

namespace fslink {

namespace {

// File systems served by another machine: a junction there would lead to
// a folder this machine does not hold.
bool remoteFileSystem(const struct statfs& fs) {
  switch (static_cast<unsigned long>(fs.f_type)) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
    case 0x5346414FUL:  // AFS
    case CODA_SUPER_MAGIC:
    case NCP_SUPER_MAGIC: return true;
    default: return false;
  }
}

}  // namespace

base::Result<std::filesystem::path> FinalPath(const std::filesystem::path& path) {
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return base::Fail(base::SysError("realpath " + base::PathToUTF8(path), errno));
  return std::filesystem::path(resolved.get());
}

base::Result<> LinkDir(const std::filesystem::path& target, const std::filesystem::path& link) {
  // One open handle for every look at the target, so that it cannot be
  // swapped between the checks.
  int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_PATH);
  if (fd < 0) return base::Fail(base::SysError("open " + base::PathToUTF8(target), errno));
  struct closer {
    int fd;
    ~closer() { ::close(fd); }
  } guard{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return base::Fail(base::SysError("stat " + base::PathToUTF8(target), errno));
  if (!S_ISDIR(st.st_mode)) return base::Fail(base::SysError(base::PathToUTF8(target), ENOTDIR));
  TRY_ASSIGN(std::filesystem::path final, FinalPath("/proc/self/fd/" + std::to_string(fd)));
  struct statfs fsinfo {};
  if (::fstatfs(fd, &fsinfo) != 0) return base::Fail(base::SysError("statfs " + base::PathToUTF8(target), errno));
  if (remoteFileSystem(fsinfo)) return base::Fail("junction target must be on a local drive");
  if (::symlink(final.c_str(), link.c_str()) != 0) {
    return base::Fail(base::SysError("symlink " + base::PathToUTF8(final) + " " + base::PathToUTF8(link), errno));
  }
  return {};
}

}  // namespace fslink
