// Whole-file reads, atomic replacement, private folders, sorted listings and
// the per-user folders. System failures read like "open <path>: <reason>",
// and a missing file or folder has the NotFound kind.
#include "internal/base/files.h"

#include <algorithm>
#include <cerrno>

#include "internal/base/format.h"
#include "internal/base/log.h"
#include "internal/base/path.h"
#include "internal/base/syserror.h"
#include "internal/base/system.h"

namespace base {

namespace {

namespace fs = std::filesystem;

Error sysError(std::string_view op, const fs::path& path, int err) {
  return Error::New(Sprintf("%s %s: %s", op, PathToUTF8(path), ErrnoText(err)),
                    err == ENOENT ? ErrorKind::NotFound : ErrorKind::Other);
}

// Closes a descriptor on every way out.
struct fdCloser {
  int fd;
  ~fdCloser() {
    if (fd >= 0) sys::Close(fd);
  }
};

Result<> writeAll(int fd, std::string_view data, const fs::path& path) {
  while (!data.empty()) {
    int64_t n = sys::Write(fd, data.data(), data.size());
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
    const std::string name = PathToUTF8(it->path().filename());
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

}  // namespace

void SyncDir(const fs::path& dir) { sys::SyncDir(dir); }

Result<std::string> ReadFile(const fs::path& path, uint64_t maxBytes) {
  fdCloser f{sys::OpenRead(path)};
  // Some systems refuse to open a folder at all: that is a failed read too.
  if (f.fd < 0) return Fail(sysError(errno == EISDIR ? "read" : "open", path, errno));
  uint64_t size = 0;
  bool isDir = false;
  if (sys::FileInfo(f.fd, size, isDir) != 0) return Fail(sysError("stat", path, errno));
  if (isDir) return Fail(sysError("read", path, EISDIR));
  if (size > maxBytes) return Failf("%s: file too large", PathToUTF8(path));
  std::string out;
  out.reserve(size_t(size));
  char buf[65536];
  for (;;) {
    int64_t n = sys::Read(f.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(sysError("read", path, errno));
    }
    if (n == 0) break;
    // The size may have changed since fstat (a pipe, a growing file).
    if (out.size() + uint64_t(n) > maxBytes) return Failf("%s: file too large", PathToUTF8(path));
    out.append(buf, size_t(n));
  }
  return out;
}

Result<> WriteFileAtomic(const fs::path& path, std::string_view data, std::string_view tempName) {
  const fs::path dir = path.parent_path();
  std::string prefix = "." + PathToUTF8(path.filename()) + ".tmp-", suffix;
  if (const size_t star = tempName.find('*'); star != std::string_view::npos) {
    prefix = tempName.substr(0, star);
    suffix = tempName.substr(star + 1);
  }
  removeStaleTemps(dir, prefix, suffix);
  std::string tmp = PathToUTF8(dir / PathFromUTF8(prefix + "XXXXXX" + suffix));
  fdCloser f{sys::MakeTempFile(tmp, int(suffix.size()))};
  if (f.fd < 0) return Fail(sysError("open", PathFromUTF8(tmp), errno));
  auto fail = [&](Error e) {
    sys::Remove(PathFromUTF8(tmp));
    return Fail(std::move(e));
  };
  if (auto r = writeAll(f.fd, data, PathFromUTF8(tmp)); !r) return fail(r.error());
  if (sys::Sync(f.fd) != 0) return fail(sysError("sync", PathFromUTF8(tmp), errno));
  int fd = f.fd;
  f.fd = -1;
  if (sys::Close(fd) != 0) return fail(sysError("close", PathFromUTF8(tmp), errno));
  if (sys::Replace(PathFromUTF8(tmp), path) != 0) return fail(sysError("rename", path, errno));
  sys::SyncDir(dir);
  return {};
}

Result<> KeepRejected(const fs::path& path, uint64_t maxBytes, std::string_view what, std::string_view tempName) {
  auto old = ReadFile(path, maxBytes);
  if (!old) return {};
  const fs::path bad = PathFromUTF8(PathToUTF8(path) + ".bad");
  TRY(WriteFileAtomic(bad, *old, tempName));
  Logf("%s: the rejected file is kept as %s", what, PathToUTF8(bad));
  return {};
}

Result<> MakePrivateDir(const fs::path& path) {
  fs::path sofar;
  for (const auto& part : path.lexically_normal()) {
    sofar /= part;
    if (part.empty() || part.has_root_path() || part == "." || part == "..") continue;
    if (sys::MakeDir(sofar) == 0) continue;
    int err = errno;
    std::error_code ec;
    if (err == EEXIST && fs::exists(sofar, ec)) {
      if (fs::is_directory(sofar, ec)) continue;
      err = ENOTDIR;
    }
    return Fail(sysError("mkdir", sofar, err));
  }
  return {};
}

Result<std::vector<std::string>> ListDir(const fs::path& path) {
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  if (ec) return Fail(sysError("open", path, ec.default_error_condition().value()));
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(ec)) names.push_back(PathToUTF8(it->path().filename()));
  if (ec) return Fail(sysError("readdir", path, ec.default_error_condition().value()));
  // std::string compares bytes as unsigned char, which is byte-wise order.
  std::sort(names.begin(), names.end());
  return names;
}

Result<fs::path> MakeTempDir(const fs::path& parent, std::string_view prefix) {
  std::string name = PathToUTF8(parent / PathFromUTF8(std::string(prefix) + "XXXXXX"));
  if (sys::MakeTempDir(name) != 0) return Fail(sysError("mkdir", PathFromUTF8(name), errno));
  return PathFromUTF8(name);
}

Result<fs::path> UserConfigDir() { return sys::UserConfigHome(); }

Result<fs::path> UserCacheDir() { return sys::UserCacheHome(); }

}  // namespace base
