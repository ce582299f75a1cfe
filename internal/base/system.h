// The few operating-system calls of base whose form differs between
// systems, in one shape: system_linux.cpp and system_windows.cpp hold the
// two forms and the build takes the target system's. Files are named by
// paths (wide on Windows), opened in binary mode and not inherited by child
// processes; failures return -1 (or nullptr) with errno set.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace base::sys {

// The local broken-down time of a Unix second and the zone's offset east of
// UTC in seconds at that moment; nothing for a time the system cannot place.
struct LocalTm {
  std::tm tm{};
  long offsetSeconds = 0;
};
std::optional<LocalTm> LocalTime(int64_t unixSeconds);

// n bytes of cleared memory straight from the system, in large pages where
// the system grants them (nullptr when it has no memory): for a big buffer
// filled once, where faulting in fresh pages one small page at a time costs
// more than the filling. Where free memory is short of large runs, the
// system may compact memory for them while the caller waits. UnmapPages
// returns them, given the same n.
void* MapPages(size_t n);
void UnmapPages(void* p, size_t n);
// The whole pages within the n bytes at p, of memory from MapPages, go
// back to the system; they stay mapped and read as zero when next touched.
void ReleasePages(void* p, size_t n);
// Asks for the whole large pages within the n bytes at p, of memory not
// touched yet, to be provided as large pages when first touched; nothing
// where the system has none for its callers.
void PreferLargePages(void* p, size_t n);
// MapPages as a block that returns itself.
inline std::shared_ptr<uint8_t[]> ClearedBlock(size_t n) {
  auto* p = static_cast<uint8_t*>(MapPages(n));
  if (!p) return nullptr;
  return std::shared_ptr<uint8_t[]>(p, [n](uint8_t* q) { UnmapPages(q, n); });
}

// Overwrites n bytes at p in a way the compiler keeps.
void SecureZero(void* p, size_t n);

// The C library's text for an errno value, as it stands; thread-safe.
std::string ErrorText(int err);

// The process environment, in UTF-8. A variable set to "" is present.
std::optional<std::string> GetEnv(const char* name);
// False when the system refuses the variable.
bool SetEnv(const char* name, std::string_view value);
void UnsetEnv(const char* name);

// The per-user folders for configuration (owner-private) and caches: the
// XDG folders on Linux, %APPDATA% and %LOCALAPPDATA% on Windows.
Result<std::filesystem::path> UserConfigHome();
Result<std::filesystem::path> UserCacheHome();

// std::fopen of a path, with fopen's modes ("x" included); "b" is what
// keeps Windows from translating line ends.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);
int OpenRead(const std::filesystem::path& path);
// Opens for appending, created owner read/write when missing.
std::FILE* OpenAppend(const std::filesystem::path& path);
// Creates a new file, owner read/write, from a UTF-8 pattern whose six
// "XXXXXX" before the last suffixLen bytes are replaced by a unique text;
// the pattern then holds the name made.
int MakeTempFile(std::string& pattern, int suffixLen);
// Creates a new folder, owner-only, from a UTF-8 pattern ending in "XXXXXX";
// the pattern then holds the name made.
int MakeTempDir(std::string& pattern);
int FileInfo(int fd, uint64_t& size, bool& isDir);
int64_t Read(int fd, void* buf, size_t n);
int64_t Write(int fd, const void* buf, size_t n);
// Makes what was written reach the disk.
int Sync(int fd);
int Close(int fd);
// Renames from over to, replacing a file at to; the rename reaches the disk.
int Replace(const std::filesystem::path& from, const std::filesystem::path& to);
int Remove(const std::filesystem::path& path);
// Creates one folder, owner-only; EEXIST when something is there.
int MakeDir(const std::filesystem::path& path);
// Makes the folder's entries reach the disk where the system needs asking.
void SyncDir(const std::filesystem::path& dir);
// Standard input, output and error carry bytes as they are (no line-end
// translation, and no end of input at a Ctrl+Z byte).
void BinaryStdStreams();

}  // namespace base::sys
