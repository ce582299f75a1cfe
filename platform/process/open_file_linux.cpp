#include "platform/process/open_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "internal/base/path.h"
#include "internal/base/syserror.h"

namespace process {

base::Result<OpenFile> OpenFile::Open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return base::Fail(base::SysError("open " + base::PathToUTF8(path), errno));
  return OpenFile(fd);
}

OpenFile& OpenFile::operator=(OpenFile&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(o.fd_, -1);
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

base::Result<> OpenFile::ReadAll(const std::function<void(std::span<const uint8_t>)>& piece) const {
  if (fd_ < 0) return base::Fail("read: no open file");
  std::vector<uint8_t> buf(1 << 16);
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd_, buf.data(), buf.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return base::Fail(base::SysError("read", errno));
    if (n == 0) return {};
    piece(std::span<const uint8_t>(buf.data(), size_t(n)));
    at += n;
  }
}

}  // namespace process
