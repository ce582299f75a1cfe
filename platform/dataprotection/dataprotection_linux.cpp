#include "platform/dataprotection/dataprotection.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"

namespace dataprotection {
namespace {

constexpr unsigned char formatV1 = 1;
constexpr size_t keyBytes = crypto_secretbox_KEYBYTES;
constexpr size_t nonceBytes = crypto_secretbox_NONCEBYTES;
constexpr size_t macBytes = crypto_secretbox_MACBYTES;

// The key of this user, wiped when it goes out of scope.
struct userKey {
  std::array<unsigned char, keyBytes> bytes{};
  ~userKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

struct fd {
  int n = -1;
  ~fd() {
    if (n >= 0) ::close(n);
  }
};

base::Result<> ready() {
  if (sodium_init() < 0) return base::Fail("data protection: libsodium cannot start");
  return {};
}

base::Result<std::filesystem::path> keyDir() {
  TRY_ASSIGN(auto config, base::UserConfigDir());
  return config / "brenlo-native";
}

base::Error sysError(const std::string& what, const std::filesystem::path& p) {
  return base::Error::New(
      base::Sprintf("data protection key %s: %s: %s", base::PathToUTF8(p), what, std::strerror(errno)));
}

// Writes a fresh key beside path and links it into place. link refuses an
// existing name, so of two clients making the key at once one wins and
// both go on to read the winner's key.
base::Result<> makeKey(const std::filesystem::path& dir, const std::filesystem::path& path) {
  userKey k;
  randombytes_buf(k.bytes.data(), k.bytes.size());
  std::string tmp = base::PathToUTF8(dir / "dataprotection-XXXXXX.tmp");
  fd f{::mkstemps(tmp.data(), 4)};
  if (f.n < 0) return base::Fail(sysError("cannot create", dir));
  const bool written = ::fchmod(f.n, 0600) == 0 && ::write(f.n, k.bytes.data(), k.bytes.size()) == ssize_t(keyBytes) &&
                       ::fsync(f.n) == 0;
  if (!written) {
    auto err = sysError("cannot write", tmp);
    ::unlink(tmp.c_str());
    return base::Fail(err);
  }
  const int linked = ::link(tmp.c_str(), path.c_str());
  const int linkErr = errno;
  ::unlink(tmp.c_str());
  if (linked != 0 && linkErr != EEXIST) {
    errno = linkErr;
    return base::Fail(sysError("cannot create", path));
  }
  // The key's name must reach the disk before anything is sealed with it,
  // or a power loss could keep a saved login and lose the key that opens it.
  // The loser of a race syncs too: the winner may not have yet.
  base::SyncDir(dir);
  return {};
}

base::Result<> loadKey(userKey& k) {
  TRY(ready());
  TRY_ASSIGN(auto dir, keyDir());
  TRY(base::MakePrivateDir(dir));
  const auto path = dir / "dataprotection.key";
  fd f{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
  if (f.n < 0 && errno == ENOENT) {
    TRY(makeKey(dir, path));
    f.n = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  }
  if (f.n < 0) return base::Fail(sysError("cannot open", path));
  struct stat st {};
  if (::fstat(f.n, &st) != 0) return base::Fail(sysError("cannot read", path));
  const std::string where = "data protection key " + base::PathToUTF8(path);
  if (!S_ISREG(st.st_mode)) return base::Fail(where + ": not a regular file");
  if (st.st_uid != ::geteuid()) return base::Fail(where + ": not owned by the user");
  if ((st.st_mode & 077) != 0) return base::Fail(where + ": open to group or others");
  if (st.st_size != off_t(keyBytes))
    return base::Fail(base::Sprintf("%s: %d bytes, want %d", where, int64_t(st.st_size), int64_t(keyBytes)));
  size_t got = 0;
  while (got < keyBytes) {
    const ssize_t n = ::read(f.n, k.bytes.data() + got, keyBytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return base::Fail(where + ": cannot read");
    got += size_t(n);
  }
  return {};
}

}  // namespace

base::Result<std::string> Protect(std::string_view clear) {
  userKey k;
  TRY(loadKey(k));
  std::string out(1 + nonceBytes + macBytes + clear.size(), '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  p[0] = formatV1;
  randombytes_buf(p + 1, nonceBytes);
  crypto_secretbox_easy(p + 1 + nonceBytes, reinterpret_cast<const unsigned char*>(clear.data()), clear.size(), p + 1,
                        k.bytes.data());
  return out;
}

base::Result<base::Secret> Unprotect(std::string_view sealed) {
  if (sealed.size() < 1 + nonceBytes + macBytes || static_cast<unsigned char>(sealed[0]) != formatV1) {
    return base::Fail("data protection: not a protected value");
  }
  userKey k;
  TRY(loadKey(k));
  const auto* p = reinterpret_cast<const unsigned char*>(sealed.data());
  const size_t n = sealed.size() - 1 - nonceBytes - macBytes;
  // Opened straight into the wipeable buffer: the clear bytes never sit in
  // memory that is freed without being overwritten.
  base::Secret out;
  out.Resize(n);
  auto* dst = reinterpret_cast<unsigned char*>(out.Data());
  if (crypto_secretbox_open_easy(dst, p + 1 + nonceBytes, sealed.size() - 1 - nonceBytes, p + 1, k.bytes.data()) != 0) {
    return base::Fail("data protection: the value was not protected by this user or is damaged");
  }
  return out;
}

}  // namespace dataprotection
