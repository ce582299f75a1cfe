// The Windows form of base's system calls: the C runtime's descriptors on
// wide names, the environment block and the user's profile folders.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/system.h"

namespace base::sys {

namespace fs = std::filesystem;

namespace {

std::wstring wide(std::string_view utf8) { return PathFromUTF8(utf8).wstring(); }

std::string utf8(const std::wstring& w) { return PathToUTF8(fs::path(w)); }

// The errno value closest to the calling thread's last Win32 error.
int errnoOfLastError() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return ENOENT;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_DIRECTORY: return ENOTDIR;
    default: return EIO;
  }
}

// Replaces the six "XXXXXX" that end at end with a random text and tries
// make until it does not find the name taken.
template <typename Make>
int makeUnique(std::string& pattern, size_t end, Make make) {
  static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  if (end < 6 || end > pattern.size() || pattern.compare(end - 6, 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return -1;
  }
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t i = end - 6; i < end; ++i) pattern[i] = alphabet[rd() % (sizeof alphabet - 1)];
    int r = make(fs::path(wide(pattern)));
    if (r >= 0 || errno != EEXIST) return r;
  }
  errno = EEXIST;
  return -1;
}

Result<fs::path> profileDir(const char* var, std::string_view what) {
  auto v = GetEnv(var);
  if (v && !v->empty()) {
    fs::path p = PathFromUTF8(*v);
    if (p.is_absolute()) return p;
  }
  return Failf("user %s dir cannot be determined", what);
}

}  // namespace

std::optional<LocalTm> LocalTime(int64_t unixSeconds) {
  const time_t secs = time_t(unixSeconds);
  LocalTm out;
  if (localtime_s(&out.tm, &secs) != 0) return std::nullopt;
  // The local fields read as UTC give the zone's offset at that moment.
  std::tm copy = out.tm;
  out.offsetSeconds = long(_mkgmtime(&copy) - secs);
  return out;
}

// Committed pages come cleared; large pages would need a privilege that
// users do not hold.
void* MapPages(size_t n) { return VirtualAlloc(nullptr, n ? n : 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE); }

void UnmapPages(void* p, size_t) {
  if (p) VirtualFree(p, 0, MEM_RELEASE);
}

// Large pages need a privilege a program does not hold by default.
void PreferLargePages(void*, size_t) {}

void ReleasePages(void* p, size_t n) {
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  const uintptr_t page = info.dwPageSize;
  const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + page - 1) / page * page;
  const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + n) / page * page;
  if (to <= from) return;
  // Decommitted pages leave the working set; committed again, they read as
  // zero when next touched.
  auto* at = reinterpret_cast<void*>(from);
  if (VirtualFree(at, to - from, MEM_DECOMMIT)) VirtualAlloc(at, to - from, MEM_COMMIT, PAGE_READWRITE);
}

void SecureZero(void* p, size_t n) { SecureZeroMemory(p, n); }

std::string ErrorText(int err) {
  // This C runtime knows the classic values only; the network ones that
  // the headers add get the texts they have elsewhere.
  static const struct {
    int err;
    const char* text;
  } extra[] = {
      {ECONNREFUSED, "Connection refused"},
      {ECONNRESET, "Connection reset by peer"},
      {ECONNABORTED, "Software caused connection abort"},
      {ETIMEDOUT, "Connection timed out"},
      {EADDRINUSE, "Address already in use"},
      {EADDRNOTAVAIL, "Cannot assign requested address"},
      {ENOTCONN, "Transport endpoint is not connected"},
      {EHOSTUNREACH, "No route to host"},
      {ENETUNREACH, "Network is unreachable"},
      {EINPROGRESS, "Operation now in progress"},
      {EWOULDBLOCK, "Resource temporarily unavailable"},
      {ECANCELED, "Operation canceled"},
  };
  for (const auto& e : extra) {
    if (e.err == err) return e.text;
  }
  char buf[256];
  if (err < 0 || err >= _sys_nerr || strerror_s(buf, sizeof buf, err) != 0) {
    return "Unknown error " + std::to_string(err);
  }
  return buf;
}

std::optional<std::string> GetEnv(const char* name) {
  const std::wstring wname = wide(name);
  SetLastError(ERROR_SUCCESS);
  DWORD n = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
  if (n == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring value(n, L'\0');
  n = GetEnvironmentVariableW(wname.c_str(), value.data(), n);
  value.resize(n);
  return utf8(value);
}

// Both the system's block (what child processes and GetEnv see) and the C
// runtime's copy (what getenv in libraries sees) change.
bool SetEnv(const char* name, std::string_view value) {
  const std::wstring wname = wide(name), wvalue = wide(value);
  // The C runtime's copy first: it takes "" for a removal, of the system's
  // variable too, which the system's own call then sets again.
  _wputenv_s(wname.c_str(), wvalue.c_str());
  return SetEnvironmentVariableW(wname.c_str(), wvalue.c_str());
}

void UnsetEnv(const char* name) {
  const std::wstring wname = wide(name);
  SetEnvironmentVariableW(wname.c_str(), nullptr);
  _wputenv_s(wname.c_str(), L"");
}

Result<fs::path> UserConfigHome() { return profileDir("APPDATA", "config"); }

Result<fs::path> UserCacheHome() { return profileDir("LOCALAPPDATA", "cache"); }

std::FILE* OpenFile(const fs::path& path, const char* mode) {
  std::string m(mode);
  const size_t x = m.find('x');
  if (x == std::string::npos) return _wfopen(path.c_str(), wide(m).c_str());
  // This C runtime's fopen has no "x": create the file exclusively, then
  // take it as a stream.
  m.erase(x, 1);
  int flags = _O_CREAT | _O_EXCL | _O_NOINHERIT;
  flags |= m.find('+') != std::string::npos ? _O_RDWR : _O_WRONLY;
  flags |= m.find('b') != std::string::npos ? _O_BINARY : _O_TEXT;
  int fd = _wopen(path.c_str(), flags, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* f = _fdopen(fd, m.c_str());
  if (!f) {
    int err = errno;
    _close(fd);
    errno = err;
  }
  return f;
}

int OpenRead(const fs::path& path) {
  int fd = _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  // A folder cannot be opened as a file here; say what it is.
  if (fd < 0 && errno == EACCES) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) errno = EISDIR;
  }
  return fd;
}

std::FILE* OpenAppend(const fs::path& path) {
  int fd = _wopen(path.c_str(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* f = _fdopen(fd, "ab");
  if (!f) {
    int err = errno;
    _close(fd);
    errno = err;
  }
  return f;
}

int MakeTempFile(std::string& pattern, int suffixLen) {
  return makeUnique(pattern, pattern.size() - size_t(suffixLen), [](const fs::path& p) {
    return _wopen(p.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  });
}

int MakeTempDir(std::string& pattern) {
  return makeUnique(pattern, pattern.size(), [](const fs::path& p) { return _wmkdir(p.c_str()); });
}

int FileInfo(int fd, uint64_t& size, bool& isDir) {
  struct _stat64 st {};
  if (_fstat64(fd, &st) != 0) return -1;
  size = uint64_t(st.st_size);
  isDir = (st.st_mode & _S_IFMT) == _S_IFDIR;
  return 0;
}

int64_t Read(int fd, void* buf, size_t n) { return _read(fd, buf, unsigned(std::min<size_t>(n, INT_MAX))); }

int64_t Write(int fd, const void* buf, size_t n) { return _write(fd, buf, unsigned(std::min<size_t>(n, INT_MAX))); }

int Sync(int fd) { return _commit(fd); }

int Close(int fd) { return _close(fd); }

int Replace(const fs::path& from, const fs::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  errno = errnoOfLastError();
  return -1;
}

int Remove(const fs::path& path) { return _wunlink(path.c_str()); }

int MakeDir(const fs::path& path) { return _wmkdir(path.c_str()); }

// MOVEFILE_WRITE_THROUGH already waits for the rename to reach the disk.
void SyncDir(const fs::path&) {}

void BinaryStdStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace base::sys
