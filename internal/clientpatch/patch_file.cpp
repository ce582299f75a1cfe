/*
 * Wraps a C stream in an object whose failures become errors naming the operation and path, and
 * builds on it the helpers that copy, create and replace files. diskFile::create refuses an
 * existing entry, and writePatchFile relies on that to claim an unused temporary name. The
 * caller's callback fills that file, which is then closed and renamed onto the target, in that
 * order. atEnd_ links the reading and writing methods: it tells write whether the stream must
 * first go back to the end.
 */
#include "internal/clientpatch/patch_file.h"

#include <sodium.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/system.h"
#include "internal/clientpatch/chunker.h"
#include "internal/clientpatch/digest.h"

namespace clientpatch {

namespace fs = std::filesystem;

base::Error pathError(std::string_view op, const fs::path& path, int err) {
  std::string reason = std::strerror(err);
  if (!reason.empty()) reason[0] = char(std::tolower(static_cast<unsigned char>(reason[0])));
  return base::Error::New(base::Sprintf("%s %s: %s", op, base::PathToUTF8(path), reason),
                          err == ENOENT ? base::ErrorKind::NotFound : base::ErrorKind::Other);
}

base::Result<diskFile> diskFile::open(const fs::path& path) {
  std::FILE* f = base::sys::OpenFile(path, "rb");
  if (!f) return base::Fail(pathError("open", path, errno));
  return diskFile(f, path);
}

base::Result<diskFile> diskFile::create(const fs::path& path, bool* existed) {
  // "x": the open fails on any existing entry, a link included.
  std::FILE* f = base::sys::OpenFile(path, "w+bx");
  if (existed) *existed = !f && errno == EEXIST;
  if (!f) return base::Fail(pathError("open", path, errno));
  diskFile file(f, path);
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
  if (ec) return base::Fail(pathError("chmod", path, ec.value()));
  return file;
}

base::Result<size_t> diskFile::Read(std::span<uint8_t> buf) {
  size_t n = std::fread(buf.data(), 1, buf.size(), f_.get());
  // A short count alone is no error: at the end of the file fread returns what is left, and
  // finally 0, which copyAll takes as the end.
  if (n < buf.size() && std::ferror(f_.get())) return base::Fail(pathError("read", path_, errno));
  atEnd_ = false;
  return n;
}

base::Result<> diskFile::readAt(std::span<uint8_t> buf, int64_t offset) {
  atEnd_ = false;
  if (fseeko(f_.get(), off_t(offset), SEEK_SET) != 0) return base::Fail(pathError("seek", path_, errno));
  size_t n = std::fread(buf.data(), 1, buf.size(), f_.get());
  if (n == buf.size()) return {};
  if (std::ferror(f_.get())) return base::Fail(pathError("read", path_, errno));
  return base::Failf("read %s: unexpected EOF", base::PathToUTF8(path_));
}

base::Result<> diskFile::write(std::span<const uint8_t> bytes) {
  // The seek also meets the C rule that a stream open for both needs a positioning call when it
  // turns from reading to writing.
  if (!atEnd_) {
    if (fseeko(f_.get(), 0, SEEK_END) != 0) return base::Fail(pathError("seek", path_, errno));
    atEnd_ = true;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), f_.get()) != bytes.size()) {
    return base::Fail(pathError("write", path_, errno));
  }
  return {};
}

base::Result<> diskFile::close() {
  // Releasing before fclose keeps the owning pointer from closing the stream a second time, and
  // makes a repeated close succeed without doing anything.
  std::FILE* f = f_.release();
  if (f && std::fclose(f) != 0) return base::Fail(pathError("close", path_, errno));
  return {};
}

base::Result<> makeDir(const fs::path& path) {
  std::error_code ec;
  // create_directory returns false with ec clear when the folder already exists, so EEXIST is
  // supplied to make that an error.
  if (!fs::create_directory(path, ec)) return base::Fail(pathError("mkdir", path, ec ? ec.value() : EEXIST));
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) return base::Fail(pathError("chmod", path, ec.value()));
  return {};
}

base::Result<> writeNewFile(const fs::path& path, std::string_view bytes) {
  TRY_ASSIGN(diskFile out, diskFile::create(path));
  base::Result<> wrote = out.write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (base::Error err = base::Join({errorOf(wrote), errorOf(out.close())})) return base::Fail(err);
  return {};
}

base::Result<> copyAll(diskFile& from, diskFile& to) {
  chunkBuffer lease;
  while (true) {
    TRY_ASSIGN(size_t n, from.Read(lease.bytes()));
    if (n == 0) return {};
    TRY(to.write(lease.bytes().first(n)));
  }
}

base::Result<> writePatchFile(const fs::path& target, const std::function<base::Result<>(diskFile& file)>& write) {
  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  sodiumReady();
  std::optional<diskFile> file;
  // A name already taken draws another random one; any other failure, or a clash from attempt
  // 10000 on, ends the loop with the error.
  for (int attempt = 0; !file; ++attempt) {
    bool existed = false;
    auto f = diskFile::create(dir / (".patch-" + std::to_string(randombytes_random())), &existed);
    if (f) {
      file.emplace(std::move(*f));
    } else if (!existed || attempt >= 10000) {
      return base::Fail(f.error());
    }
  }
  const fs::path temp = file->path();
  bool renamed = false;
  // Holds references, so on each early return it sees the current value of renamed and removes the
  // temporary file unless the rename succeeded.
  struct cleanup {
    const fs::path& temp;
    const bool& renamed;
    ~cleanup() {
      std::error_code ec;
      if (!renamed) fs::remove(temp, ec);
    }
  } guard{temp, renamed};

  base::Result<> wrote = write(*file);
  base::Result<> closed = file->close();
  // The callback's error wins over one from close. Both are checked before the rename, since
  // buffered bytes may fail to reach the file only at fclose.
  if (!wrote) return wrote;
  if (!closed) return closed;
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) return base::Fail(pathError("rename " + base::PathToUTF8(temp), target, ec.value()));
  renamed = true;
  return {};
}

}  // namespace clientpatch
