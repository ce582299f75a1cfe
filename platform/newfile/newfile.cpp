// The open file's writes and close, the same on every system: a C runtime
// descriptor, which the system half opens.
#include "platform/newfile/newfile.h"

#include <cerrno>
#include <utility>

#include "internal/base/path.h"
#include "internal/base/syserror.h"
#include "internal/base/system.h"

namespace newfile {

File::File(File&& o) noexcept : fd_(std::exchange(o.fd_, -1)), path_(std::move(o.path_)) {}

File& File::operator=(File&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) base::sys::Close(fd_);
    fd_ = std::exchange(o.fd_, -1);
    path_ = std::move(o.path_);
  }
  return *this;
}

File::~File() {
  if (fd_ >= 0) base::sys::Close(fd_);
}

base::Result<> File::Write(std::string_view data) {
  const char* p = data.data();
  size_t n = data.size();
  while (n > 0) {
    const int64_t w = base::sys::Write(fd_, p, n);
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
  // The descriptor is gone after close whatever it reports.
  const int fd = std::exchange(fd_, -1);
  if (base::sys::Close(fd) != 0) return base::Fail(base::SysError("close " + base::PathToUTF8(path_), errno));
  return {};
}

}  // namespace newfile
