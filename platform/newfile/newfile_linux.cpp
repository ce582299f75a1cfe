// mkdir(2), open(2) with O_EXCL and rename(2).
#include "platform/newfile/newfile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "internal/base/path.h"
#include "internal/base/syserror.h"

namespace newfile {

base::Result<bool> MakeFolder(const std::filesystem::path& path) {
  if (::mkdir(path.c_str(), 0700) == 0) return true;
  if (errno == EEXIST) return false;
  return base::Fail(base::SysError("mkdir " + base::PathToUTF8(path), errno));
}

base::Result<File> File::Create(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return base::Fail(base::SysError("open " + base::PathToUTF8(path), errno));
  return File(fd, path);
}

base::Result<> Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    return base::Fail(base::SysError("rename " + base::PathToUTF8(from) + " " + base::PathToUTF8(to), errno));
  }
  return {};
}

}  // namespace newfile
