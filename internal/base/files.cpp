// Whole-file reads, atomic replacement, private folders, sorted listings and
// the per-user folders. System failures read like "open <path>: <reason>",
// and a missing file or folder has the NotFound kind.
#include "internal/base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/syserror.h"

namespace base {

namespace {

namespace fs = std::filesystem;

Error sysError(std::string_view op, const fs::path& path, int err) {
  return Error::New(Sprintf("%s %s: %s", op, path.string(), ErrnoText(err)),
                    err == ENOENT ? ErrorKind::NotFound : ErrorKind::Other);
}

// Closes a descriptor on every way out.
struct fdCloser {
  int fd;
  ~fdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

Result<> writeAll(int fd, std::string_view data, const fs::path& path) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(sysError("write", path, errno));
    }
    data.remove_prefix(size_t(n));
  }
  return {};
}

// A save killed between making its temporary file and the rename leaves
// that file behind. The next save of the same target removes them: regular
// files named prefix, six letters or digits (what mkstemps puts in place of
// its X's), suffix.
void removeStaleTemps(const fs::path& dir, std::string_view prefix, std::string_view suffix) {
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + 6 + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) {
      continue;
    }
    const std::string_view unique = std::string_view(name).substr(prefix.size(), 6);
    const bool alnum = std::all_of(unique.begin(), unique.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
    std::error_code kind;
    if (alnum && it->symlink_status(kind).type() == fs::file_type::regular) fs::remove(it->path(), kind);
  }
}

Result<fs::path> userDir(const char* xdgVar, const char* homeSub, std::string_view what) {
  // Relative values are ignored, as the XDG rules ask: they would put
  // private files under whatever the working folder happens to be.
  const char* xdg = std::getenv(xdgVar);
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg);
  const char* home = std::getenv("HOME");
  if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / homeSub;
  return Failf("user %s dir cannot be determined", what);
}

}  // namespace

void SyncDir(const fs::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

Result<std::string> ReadFile(const fs::path& path, uint64_t maxBytes) {
  fdCloser f{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (f.fd < 0) return Fail(sysError("open", path, errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return Fail(sysError("stat", path, errno));
  if (S_ISDIR(st.st_mode)) return Fail(sysError("read", path, EISDIR));
  if (uint64_t(st.st_size) > maxBytes) return Failf("%s: file too large", path.string());
  std::string out;
  out.reserve(size_t(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(f.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(sysError("read", path, errno));
    }
    if (n == 0) break;
    // The size may have changed since fstat (a pipe, a growing file).
    if (out.size() + uint64_t(n) > maxBytes) return Failf("%s: file too large", path.string());
    out.append(buf, size_t(n));
  }
  return out;
}

Result<> WriteFileAtomic(const fs::path& path, std::string_view data, std::string_view tempName) {
  const fs::path dir = path.parent_path();
  std::string prefix = "." + path.filename().string() + ".tmp-", suffix;
  if (const size_t star = tempName.find('*'); star != std::string_view::npos) {
    prefix = tempName.substr(0, star);
    suffix = tempName.substr(star + 1);
  }
  removeStaleTemps(dir, prefix, suffix);
  std::string tmp = (dir / (prefix + "XXXXXX" + suffix)).string();
  // mkstemps creates the file with owner read/write only.
  fdCloser f{::mkstemps(tmp.data(), int(suffix.size()))};
  if (f.fd < 0) return Fail(sysError("open", tmp, errno));
  auto fail = [&](Error e) {
    ::unlink(tmp.c_str());
    return Fail(std::move(e));
  };
  if (auto r = writeAll(f.fd, data, tmp); !r) return fail(r.error());
  if (::fsync(f.fd) != 0) return fail(sysError("sync", tmp, errno));
  int fd = f.fd;
  f.fd = -1;
  if (::close(fd) != 0) return fail(sysError("close", tmp, errno));
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(sysError("rename", path, errno));
  SyncDir(dir);
  return {};
}

Result<> KeepRejected(const fs::path& path, uint64_t maxBytes, std::string_view what, std::string_view tempName) {
  auto old = ReadFile(path, maxBytes);
  if (!old) return {};
  const fs::path bad = path.string() + ".bad";
  TRY(WriteFileAtomic(bad, *old, tempName));
  Logf("%s: the rejected file is kept as %s", what, bad.string());
  return {};
}

Result<> MakePrivateDir(const fs::path& path) {
  fs::path sofar;
  for (const auto& part : path.lexically_normal()) {
    sofar /= part;
    if (part.empty() || part == "/" || part == "." || part == "..") continue;
    if (::mkdir(sofar.c_str(), 0700) == 0) continue;
    int err = errno;
    struct stat st {};
    if (err == EEXIST && ::stat(sofar.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      err = ENOTDIR;
    }
    return Fail(sysError("mkdir", sofar, err));
  }
  return {};
}

Result<std::vector<std::string>> ListDir(const fs::path& path) {
  DIR* d = ::opendir(path.c_str());
  if (!d) return Fail(sysError("open", path, errno));
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    std::string_view name = e->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  int err = errno;
  ::closedir(d);
  if (err != 0) return Fail(sysError("readdir", path, err));
  // std::string compares bytes as unsigned char, which is byte-wise order.
  std::sort(names.begin(), names.end());
  return names;
}

Result<fs::path> UserConfigDir() { return userDir("XDG_CONFIG_HOME", ".config", "config"); }

Result<fs::path> UserCacheDir() { return userDir("XDG_CACHE_HOME", ".cache", "cache"); }

}  // namespace base
