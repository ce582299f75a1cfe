// Reading a step archive through its central directory with libzip, after
// libzip checked it against the local headers, so that the entries seen
// here are the entries the download guard saw arrive.
#include "internal/clientpatch/step.h"

#include <sodium.h>
#include <zip.h>

#include <optional>
#include <unordered_map>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/clientpatch/digest.h"

namespace clientpatch {

namespace fs = std::filesystem;

namespace {

// Owns the libzip handle of one archive opened for reading. The destructor discards it, as there
// are no changes to write back, and get() only lends it, so ExtractStep keeps this object alive
// while it works on entries.
class zipArchive {
 public:
  ~zipArchive() {
    if (z_) zip_discard(z_);
  }
  static base::Result<std::unique_ptr<zipArchive>> open(const fs::path& path) {
    int code = 0;
    zip_t* z = zip_open(base::PathToUTF8(path).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
      // A failed open leaves no archive to ask for its error, so the text is built from the code.
      // It has to be formatted before zip_error_fini, which frees the string.
      zip_error_t err;
      zip_error_init_with_code(&err, code);
      base::Error e = base::Errorf("zip %s: %s", base::PathToUTF8(path), zip_error_strerror(&err));
      zip_error_fini(&err);
      return base::Fail(e);
    }
    auto a = std::make_unique<zipArchive>();
    a->z_ = z;
    return a;
  }
  zip_t* get() const { return z_; }

 private:
  zip_t* z_ = nullptr;
};

// Lets readUpTo and copyStepFile stream an entry's unpacked bytes through the Reader interface.
// Read gives 0 at the end of the data and must not be called after close().
class zipEntry final : public Reader {
 public:
  zipEntry(zip_file_t* f, std::string name) : f_(f), name_(std::move(name)) {}
  // An error from closing is lost here, so callers that need it call close() themselves first.
  ~zipEntry() override { (void)close(); }
  base::Result<size_t> Read(std::span<uint8_t> buf) override {
    zip_int64_t n = zip_fread(f_, buf.data(), buf.size());
    if (n < 0) return base::Failf("read %s: %s", name_, zip_file_strerror(f_));
    return size_t(n);
  }
  base::Result<> close() {
    zip_file_t* f = f_;
    // Cleared before closing, so the destructor's later call finds null and does not close the
    // handle twice.
    f_ = nullptr;
    if (f) {
      if (int code = zip_fclose(f); code != 0) {
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        base::Error e = base::Errorf("close %s: %s", name_, zip_error_strerror(&err));
        zip_error_fini(&err);
        return base::Fail(e);
      }
    }
    return {};
  }

 private:
  zip_file_t* f_;
  std::string name_;
};

struct entryInfo {
  std::string name;
  uint64_t size = 0;
  bool regular = false;
};

// Anything that cannot be read leaves regular false, and both callers refuse such an entry, so a
// failure here needs no error of its own.
entryInfo describe(zip_t* z, zip_uint64_t index) {
  entryInfo info;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) return info;
  info.name = st.name;
  info.size = st.size;
  zip_uint8_t opsys = 0;
  zip_uint32_t attr = 0;
  if (zip_file_get_external_attributes(z, index, 0, &opsys, &attr) != 0) return info;
  // Either sign is enough: a trailing slash in the name or the folder bit in the attributes.
  bool folder = info.name.ends_with('/') || (attr & 0x10) != 0;
  bool special = false;
  if (opsys == ZIP_OPSYS_UNIX) {
    // The Unix file type bits of the mode, as archives made on Unix store them.
    constexpr zip_uint32_t typeMask = 0170000, regularType = 0100000;
    // The mode sits in the upper 16 bits. A link with mode 0120777 gives type 0120000 and is
    // special; a mode without type bits gives 0 and still passes as a regular file.
    const zip_uint32_t type = (attr >> 16) & typeMask;
    special = type != 0 && type != regularType;
  }
  info.regular = !folder && !special;
  return info;
}

base::Result<std::unique_ptr<zipEntry>> openEntry(zip_t* z, zip_uint64_t index, const std::string& name) {
  zip_file_t* f = zip_fopen_index(z, index, 0);
  if (!f) return base::Failf("open %s: %s", name, zip_strerror(z));
  return std::make_unique<zipEntry>(f, name);
}

// Reads a small metadata entry into memory. Name, kind and declared size are checked before it is
// opened; a signature shorter than its limit passes here and is refused by length in
// checkStepLink.
base::Result<std::string> stepEntry(zip_t* z, zip_uint64_t index, std::string_view name, size_t limit) {
  entryInfo info = describe(z, index);
  if (info.name != name || !info.regular || info.size > limit) return base::Failf("invalid step entry %q", name);
  TRY_ASSIGN(std::unique_ptr<zipEntry> entry, openEntry(z, index, info.name));
  auto bytes = readUpTo(*entry, limit + 1);
  // Closed by hand so that an error from closing is reported along with one from reading.
  if (base::Error err = base::Join({errorOf(bytes), errorOf(entry->close())})) return base::Fail(err);
  return std::move(*bytes);
}

// The entry at index must carry exactly this file's path and size. With an empty dest the content
// is still read and checked against its digest, but nothing is written.
base::Result<> extractStepFile(zip_t* z, zip_uint64_t index, const fs::path& dest, const File& file) {
  entryInfo info = describe(z, index);
  if (info.name != file.Path || !info.regular || info.size != uint64_t(file.Size)) {
    return base::Failf("unexpected step entry for %q", file.Path);
  }
  TRY_ASSIGN(std::unique_ptr<zipEntry> entry, openEntry(z, index, info.name));
  if (dest.empty()) return copyStepFile(nullptr, *entry, file);
  const fs::path target = dest / base::PathFromUTF8(file.Path);
  TRY(base::MakePrivateDir(target.parent_path()));
  TRY_ASSIGN(diskFile out, diskFile::create(target));
  base::Result<> copied = copyStepFile(&out, *entry, file);
  // The output is closed even when the copy failed, and both errors are reported.
  if (base::Error err = base::Join({errorOf(copied), errorOf(out.close())})) return base::Fail(err);
  return {};
}

}  // namespace

// Each digest takes 64 characters, so they start at offsets 19 and 84 and the last line feed is
// byte 149.
std::string stepMessage(std::string_view prevBytes, std::string_view newBytes) {
  std::string m(stepFormat);
  m += ManifestHash(prevBytes);
  m += '\n';
  m += ManifestHash(newBytes);
  m += '\n';
  return m;
}

// The pointers lead into next.Files, so next must outlive the result unchanged. Files that only
// prev has are not listed.
std::vector<const File*> stepFiles(const Manifest& prev, const Manifest& next) {
  std::unordered_map<std::string_view, std::string_view> before;
  for (const File& f : prev.Files) before[f.Path] = f.SHA256;
  std::vector<const File*> changed;
  for (const File& f : next.Files) {
    auto it = before.find(f.Path);
    if (it == before.end() || it->second != f.SHA256) changed.push_back(&f);
  }
  return changed;
}

base::Result<> checkStepLink(const PublicKeys& keys, const signedRelease& prev, std::string_view latest,
                             const Manifest& next, std::string_view signature) {
  const std::string message = stepMessage(prev.bytes, latest);
  sodiumReady();
  bool signedOff = false;
  // libsodium takes the signature and key as bare pointers without lengths, so both sizes are
  // checked before it reads them. One matching key is enough.
  if (signature.size() == crypto_sign_BYTES) {
    for (const std::string& key : keys.Keys) {
      if (key.size() == crypto_sign_PUBLICKEYBYTES &&
          crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                      reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                                      reinterpret_cast<const unsigned char*>(key.data())) == 0) {
        signedOff = true;
        break;
      }
    }
  }
  // A foreign signer and a different starting release both end here, since either one makes the
  // signature fail for this message.
  if (!signedOff) return base::Fail("invalid step signature or previous release");
  // From release 4 only 5 is accepted, not 4 or 6. A start numbered 0 is refused outright.
  if (prev.manifest.Sequence == 0 || next.Sequence != prev.manifest.Sequence + 1) {
    return base::Fail("expected consecutive releases");
  }
  return {};
}

// Bytes reach dst before the digest is known, so a written file counts only once this has returned
// success.
base::Result<> copyStepFile(diskFile* dst, Reader& content, const File& file) {
  sha256 digest;
  uint64_t copied = 0;
  // One byte more than expected shows content that is too long: for a size of 7 up to 8 bytes are
  // read, and 8 fails the comparison below.
  const uint64_t limit = uint64_t(file.Size) + 1;
  std::vector<uint8_t> buf(64 << 10);
  while (copied < limit) {
    size_t want = size_t(std::min<uint64_t>(buf.size(), limit - copied));
    TRY_ASSIGN(size_t n, content.Read(std::span(buf).first(want)));
    if (n == 0) break;
    std::span<const uint8_t> got(buf.data(), n);
    if (dst) TRY(dst->write(got));
    digest.update(got);
    copied += n;
  }
  if (copied != uint64_t(file.Size) || digest.hex() != file.SHA256)
    return base::Failf("invalid step file %q", file.Path);
  return {};
}

base::Result<signedRelease> ExtractStep(const PublicKeys& keys, const Context& ctx, const fs::path& path,
                                        const fs::path& dest, const signedRelease& prev) {
  if (base::Error err = ctx.Err()) return base::Fail(err);
  TRY_ASSIGN(std::unique_ptr<zipArchive> archive, zipArchive::open(path));
  zip_t* z = archive->get();
  const zip_int64_t entries = zip_get_num_entries(z, 0);
  // This also catches a negative count, so the cast to unsigned further down holds.
  if (entries < 2) return base::Fail("missing step metadata");

  // The metadata has fixed places, the release file at 0 and the signature at 1. Both are checked
  // before dest is touched.
  TRY_ASSIGN(std::string latest, stepEntry(z, 0, stepManifestName, size_t(maxEnvelopeSize)));
  TRY_ASSIGN(Manifest next, keys.VerifyCanonical(latest));
  TRY_ASSIGN(std::string signature, stepEntry(z, 1, stepSignatureName, stepSignatureSize));
  TRY(checkStepLink(keys, prev, latest, next, signature));

  std::vector<const File*> changed = stepFiles(prev.manifest, next);
  // Together with the match by position below, this leaves no room for extra entries. Two changed
  // files mean exactly four entries.
  if (uint64_t(entries) != changed.size() + 2) return base::Fail("unexpected step file count");
  if (!dest.empty()) {
    auto present = base::ListDir(dest);
    // A folder that cannot be listed is refused like one that holds something.
    if (!present || !present->empty()) return base::Fail("step requires an empty directory");
  }
  for (size_t k = 0; k < changed.size(); ++k) {
    // Cancelling takes effect between files, not in the middle of one.
    if (base::Error err = ctx.Err()) return base::Fail(err);
    TRY(extractStepFile(z, zip_uint64_t(k + 2), dest, *changed[k]));
  }
  // Written last, after the changed files have passed their checks.
  if (!dest.empty()) TRY(writeNewFile(dest / std::string(stepManifestName), latest));
  // changed points into next, so next is moved only now that the loop is done.
  return signedRelease{std::move(next), std::move(latest)};
}

}  // namespace clientpatch
