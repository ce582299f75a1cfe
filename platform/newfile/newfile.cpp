// mkdir(2), open(2) with O_EXCL, write(2) and rename(2).
#include "platform/newfile/newfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "internal/base/format.h"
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

File::File(File&& o) noexcept : fd_(std::exchange(o.fd_, -1)), path_(std::move(o.path_)) {}

File& File::operator=(File&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(o.fd_, -1);
    path_ = std::move(o.path_);
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) ::close(fd_);
}

base::Result<> File::Write(std::string_view data) {
  const char* p = data.data();
  size_t n = data.size();
  while (n > 0) {
    ssize_t w = ::write(fd_, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return base::Fail(base::SysError("write " + base::PathToUTF8(path_), errno));
    }
    p += w;
    n -= size_t(w);
  }
  return {};
}

base::Result<> File::Close() {
  // The descriptor is gone after close(2) whatever it reports.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) return base::Fail(base::SysError("close " + base::PathToUTF8(path_), errno));
  return {};
}

base::Result<> Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    return base::Fail(base::SysError("rename " + base::PathToUTF8(from) + " " + base::PathToUTF8(to), errno));
  }
  return {};
}

}  // namespace newfile
