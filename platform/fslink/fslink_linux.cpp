// lstat(2) and link(2), with failures reading like "op <path>: <reason>".
#include "platform/fslink/fslink.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/syserror.h"

namespace fslink {

base::Result<Entry> Lstat(const std::filesystem::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return base::Fail(base::SysError("lstat " + base::PathToUTF8(path), errno));
  // The kind starts as Other, so devices, pipes and sockets need no branch below.
  Entry e;
  if (S_ISDIR(st.st_mode)) {
    e.kind = Kind::Directory;
  } else if (S_ISREG(st.st_mode)) {
    e.kind = Kind::Regular;
  } else if (S_ISLNK(st.st_mode)) {
    e.kind = Kind::Link;
  }
  // Inode numbers repeat between file systems; only together with the device do they tell objects
  // apart.
  e.id = Identity{uint64_t(st.st_dev), uint64_t(st.st_ino)};
  return e;
}

base::Result<> HardLink(const std::filesystem::path& existing, const std::filesystem::path& link) {
  // link(2) never replaces an existing name: it fails with EEXIST. It also fails when the two
  // paths lie on different file systems.
  if (::link(existing.c_str(), link.c_str()) != 0) {
    return base::Fail(base::SysError("link " + base::PathToUTF8(existing) + " " + base::PathToUTF8(link), errno));
  }
  return {};
}

}  // namespace fslink
