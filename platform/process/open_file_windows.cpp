// The open file on Windows: opened with read sharing only, so that while it
// is open nobody writes, renames or deletes the file, and read by offset.
#include "platform/process/open_file.h"

#include <string>
#include <vector>

#include "internal/base/path.h"
#include "internal/base/syserror.h"
#include "platform/process/handles_windows.h"

namespace process {

base::Result<OpenFile> OpenFile::Open(const std::filesystem::path& path) {
  HANDLE h = CreateFileW(path.wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    return base::Fail(base::SysError("open " + base::PathToUTF8(path), errnoOf(GetLastError())));
  }
  const int fd = descriptorOf(h, _O_RDONLY);
  if (fd < 0) return base::Fail(base::SysError("open " + base::PathToUTF8(path), EMFILE));
  return OpenFile(fd);
}

OpenFile& OpenFile::operator=(OpenFile&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) _close(fd_);
    fd_ = std::exchange(o.fd_, -1);
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) _close(fd_);
}

base::Result<> OpenFile::ReadAll(const std::function<void(std::span<const uint8_t>)>& piece) const {
  if (fd_ < 0) return base::Fail("read: no open file");
  const HANDLE h = handleOf(fd_);
  std::vector<uint8_t> buf(1 << 16);
  for (uint64_t at = 0;;) {
    OVERLAPPED where{};
    where.Offset = DWORD(at);
    where.OffsetHigh = DWORD(at >> 32);
    DWORD n = 0;
    if (!ReadFile(h, buf.data(), DWORD(buf.size()), &n, &where)) {
      if (GetLastError() == ERROR_HANDLE_EOF) return {};
      return base::Fail(base::SysError("read", errnoOf(GetLastError())));
    }
    if (n == 0) return {};
    piece(std::span<const uint8_t>(buf.data(), size_t(n)));
    at += n;
  }
}

}  // namespace process
