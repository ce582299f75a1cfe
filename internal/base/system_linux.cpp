// The Linux form of base's system calls: POSIX descriptors and the XDG folders.
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "internal/base/format.h"
#include "internal/base/system.h"

namespace base::sys {

namespace fs = std::filesystem;

std::optional<LocalTm> LocalTime(int64_t unixSeconds) {
  const time_t secs = time_t(unixSeconds);
  LocalTm out;
  if (!localtime_r(&secs, &out.tm)) return std::nullopt;
  out.offsetSeconds = out.tm.tm_gmtoff;
  return out;
}

namespace {

// A mapping of 2 MiB or more is placed on a 2 MiB boundary and advised for
// transparent huge pages: one fault then clears 2 MiB instead of 4 KiB.
constexpr size_t largePage = size_t(2) << 20;

size_t mappedSize(size_t n) {
  const size_t align = n >= largePage ? largePage : size_t(::sysconf(_SC_PAGESIZE));
  return (std::max<size_t>(n, 1) + align - 1) / align * align;
}

}  // namespace

void* MapPages(size_t n) {
  const size_t size = mappedSize(n);
  const bool huge = n >= largePage;
  const size_t mapped = huge ? size + largePage : size;
  void* m = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) return nullptr;
  auto* p = static_cast<uint8_t*>(m);
  if (huge) {
    // Only the aligned part is kept.
    const size_t head = (largePage - reinterpret_cast<uintptr_t>(p) % largePage) % largePage;
    if (head) ::munmap(p, head);
    if (largePage - head) ::munmap(p + head + size, largePage - head);
    p += head;
    ::madvise(p, size, MADV_HUGEPAGE);
  }
  return p;
}

void UnmapPages(void* p, size_t n) {
  if (p) ::munmap(p, mappedSize(n));
}

void ReleasePages(void* p, size_t n) {
  const auto page = uintptr_t(::sysconf(_SC_PAGESIZE));
  const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + page - 1) / page * page;
  const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + n) / page * page;
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

void PreferLargePages(void* p, size_t n) {
  const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + largePage - 1) / largePage * largePage;
  const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + n) / largePage * largePage;
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void SecureZero(void* p, size_t n) { explicit_bzero(p, n); }

std::string ErrorText(int err) {
  char buf[256];
  // The GNU strerror_r returns its text, possibly not in buf.
  return strerror_r(err, buf, sizeof buf);
}

std::optional<std::string> GetEnv(const char* name) {
  const char* v = ::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

bool SetEnv(const char* name, std::string_view value) { return ::setenv(name, std::string(value).c_str(), 1) == 0; }

void UnsetEnv(const char* name) { ::unsetenv(name); }

namespace {

Result<fs::path> xdgDir(const char* xdgVar, const char* homeSub, std::string_view what) {
  // Relative values are ignored, as the XDG rules ask: they would put
  // private files under whatever the working folder happens to be.
  const char* xdg = ::getenv(xdgVar);
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
  const char* home = ::getenv("HOME");
  if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / homeSub;
  return Failf("user %s dir cannot be determined", what);
}

}  // namespace

Result<fs::path> UserConfigHome() { return xdgDir("XDG_CONFIG_HOME", ".config", "config"); }

Result<fs::path> UserCacheHome() { return xdgDir("XDG_CACHE_HOME", ".cache", "cache"); }

std::FILE* OpenFile(const fs::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

int OpenRead(const fs::path& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

std::FILE* OpenAppend(const fs::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "a");
  if (!f) {
    int err = errno;
    ::close(fd);
    errno = err;
  }
  return f;
}

int MakeTempFile(std::string& pattern, int suffixLen) {
  // mkstemps creates the file with owner read/write only.
  int fd = ::mkstemps(pattern.data(), suffixLen);
  if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

int MakeTempDir(std::string& pattern) { return ::mkdtemp(pattern.data()) ? 0 : -1; }

int FileInfo(int fd, uint64_t& size, bool& isDir) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  size = uint64_t(st.st_size);
  isDir = S_ISDIR(st.st_mode);
  return 0;
}

int64_t Read(int fd, void* buf, size_t n) { return ::read(fd, buf, n); }

int64_t Write(int fd, const void* buf, size_t n) { return ::write(fd, buf, n); }

int Sync(int fd) { return ::fsync(fd); }

int Close(int fd) { return ::close(fd); }

int Replace(const fs::path& from, const fs::path& to) { return ::rename(from.c_str(), to.c_str()); }

int Remove(const fs::path& path) { return ::unlink(path.c_str()); }

int MakeDir(const fs::path& path) { return ::mkdir(path.c_str(), 0700); }

void SyncDir(const fs::path& dir) {
  // The folder's own entry must reach the disk too, or a crash could forget the rename.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void BinaryStdStreams() {}

}  // namespace base::sys
