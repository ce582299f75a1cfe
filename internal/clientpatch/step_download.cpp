// Downloading a step archive. The archive may be far larger than anything
// else the feed serves, and nothing in it can be trusted before its signed
// release file has been read; so the first two entries are read from the
// file as soon as they have arrived, checked, and the rest of the download
// is held to what the signed release announces.
#include <zlib.h>

#include <optional>

#include "internal/base/format.h"
#include "internal/clientpatch/chunker.h"
#include "internal/clientpatch/feed.h"
#include "internal/clientpatch/patch_file.h"
#include "internal/clientpatch/step.h"

namespace clientpatch {

namespace {

constexpr uint32_t localHeaderSig = 0x04034b50;
constexpr size_t localHeaderSize = 30;
// Zip room an entry may take beyond its data: local and central headers
// with their name and largest extra fields and comment, a data descriptor.
constexpr uint64_t zipSlack = 30 + 46 + 24 + 3 * 65535;
// The end records of an archive, with the largest comment.
constexpr uint64_t zipEnd = 22 + 20 + 56 + 65535;

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) { return uint32_t(le16(p)) | uint32_t(le16(p + 2)) << 16; }
uint64_t le64(const uint8_t* p) { return uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32; }

// Reads entries from the front of the archive being written, each once
// all its bytes are on disk.
class stepGuard {
 public:
  stepGuard(const PublicKeys& keys, const signedRelease& prev) : keys_(keys), prev_(prev) {}

  // How far the download may go.
  uint64_t allowed() const { return allowed_; }

  // Looks again at the file now that have bytes of it are written.
  base::Result<> advance(diskFile& file, uint64_t have) {
    while (!next_ && have >= need_) {
      const bool first = !latest_;
      const std::string_view name = first ? stepManifestName : stepSignatureName;
      const uint64_t limit = first ? uint64_t(maxEnvelopeSize) : stepSignatureSize;
      TRY_ASSIGN(std::optional<std::string> bytes, entryAt(file, have, name, limit));
      if (!bytes) return {};
      if (first) {
        TRY_ASSIGN(Manifest m, keys_.VerifyCanonical(*bytes));
        latest_ = std::move(*bytes);
        manifest_ = std::move(m);
        continue;
      }
      TRY(checkStepLink(keys_, prev_, *latest_, manifest_, *bytes));
      uint64_t bound = offset_ + zipEnd + 2 * (zipSlack + 64);
      for (const File* f : stepFiles(prev_.manifest, manifest_)) {
        bound += zipSlack + 2 * f->Path.size() + compressBound(uLong(f->Size));
      }
      allowed_ = std::min(allowed_, bound);
      next_ = true;
    }
    return {};
  }

 private:
  // The entry at offset_ once complete (nothing while bytes are missing);
  // need_ tells when to look again.
  base::Result<std::optional<std::string>> entryAt(diskFile& file, uint64_t have, std::string_view name,
                                                   uint64_t limit) {
    auto invalid = [&] { return base::Failf("invalid step entry %q", name); };
    uint8_t h[localHeaderSize];
    if (have < offset_ + localHeaderSize) {
      need_ = offset_ + localHeaderSize;
      return std::nullopt;
    }
    TRY(file.readAt(h, int64_t(offset_)));
    if (le32(h) != localHeaderSig) return invalid();
    const uint16_t flags = le16(h + 6), method = le16(h + 8);
    uint64_t csize = le32(h + 18), usize = le32(h + 22);
    const uint64_t head = localHeaderSize + le16(h + 26) + le16(h + 28);
    // Encrypted, or sizes only in a trailing descriptor.
    if ((flags & 0x9) != 0 || (method != 0 && method != 8)) return invalid();
    if (have < offset_ + head) {
      need_ = offset_ + head;
      return std::nullopt;
    }
    std::string meta(head - localHeaderSize, '\0');
    TRY(file.readAt(std::span(reinterpret_cast<uint8_t*>(meta.data()), meta.size()),
                    int64_t(offset_ + localHeaderSize)));
    if (std::string_view(meta).substr(0, le16(h + 26)) != name) return invalid();
    if (csize == 0xFFFFFFFF || usize == 0xFFFFFFFF) {
      if (!zip64Sizes(std::string_view(meta).substr(le16(h + 26)), usize, csize)) return invalid();
    }
    if (usize > limit || csize > compressBound(uLong(limit))) return invalid();
    const uint64_t end = offset_ + head + csize;
    if (have < end) {
      need_ = end;
      return std::nullopt;
    }
    std::string packed(csize, '\0');
    TRY(file.readAt(std::span(reinterpret_cast<uint8_t*>(packed.data()), packed.size()), int64_t(offset_ + head)));
    offset_ = end;
    need_ = end;
    if (method == 0) {
      if (csize != usize) return invalid();
      return std::optional<std::string>(std::move(packed));
    }
    std::string out(usize, '\0');
    if (!inflateRaw(packed, out)) return invalid();
    return std::optional<std::string>(std::move(out));
  }

  // The sizes kept in the zip64 extra field when the header has no room.
  static bool zip64Sizes(std::string_view extra, uint64_t& usize, uint64_t& csize) {
    while (extra.size() >= 4) {
      const auto* p = reinterpret_cast<const uint8_t*>(extra.data());
      uint16_t id = le16(p), len = le16(p + 2);
      if (extra.size() < 4u + len) return false;
      if (id == 1) {
        size_t at = 4;
        for (uint64_t* v : {&usize, &csize}) {
          if (*v != 0xFFFFFFFF) continue;
          if (at + 8 > 4u + len) return false;
          *v = le64(p + at);
          at += 8;
        }
        return true;
      }
      extra.remove_prefix(4u + len);
    }
    return false;
  }

  static bool inflateRaw(const std::string& in, std::string& out) {
    z_stream zs{};
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = uInt(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    int rc = inflate(&zs, Z_FINISH);
    bool ok = rc == Z_STREAM_END && zs.avail_out == 0 && zs.avail_in == 0;
    inflateEnd(&zs);
    return ok;
  }

  const PublicKeys& keys_;
  const signedRelease& prev_;
  uint64_t offset_ = 0;
  uint64_t need_ = localHeaderSize;
  std::optional<std::string> latest_;
  Manifest manifest_;
  bool next_ = false;
  uint64_t allowed_ = uint64_t(maxStepArchive);
};

}  // namespace

base::Result<> feed::downloadStep(const Context& ctx, const std::string& digest, const std::filesystem::path& path,
                                  const signedRelease& prev) const {
  Context limit = ctx.WithTimeout(times.step);
  struct ender {
    const Context& c;
    ~ender() { c.Cancel(); }
  } endLimit{limit};
  TRY_ASSIGN(std::unique_ptr<ReadCloser> body, get(limit, "/steps/" + digest + ".zip"));
  struct closer {
    ReadCloser& b;
    ~closer() { (void)b.Close(); }
  } closeBody{*body};
  TRY_ASSIGN(diskFile out, diskFile::create(path));

  stepGuard guard(keys, prev);
  uint64_t have = 0;
  bool oversized = false;
  base::Error copyErr;
  chunkBuffer lease;
  while (true) {
    auto n = body->Read(lease.bytes());
    if (!n) {
      copyErr = n.error();
      break;
    }
    if (*n == 0) break;
    if (auto w = out.write(lease.bytes().first(*n)); !w) {
      copyErr = w.error();
      break;
    }
    have += *n;
    if (auto g = guard.advance(out, have); !g) {
      copyErr = g.error();
      break;
    }
    if (have > guard.allowed()) {
      oversized = true;
      break;
    }
  }
  if (base::Error err = base::Join({copyErr, errorOf(out.close())})) return base::Fail(err);
  if (oversized) return base::Fail("oversized update archive");
  return {};
}

}  // namespace clientpatch
