/*
 * Builds signed releases in memory and writes them out as an installed folder, a feed folder or a
 * zip step archive. Publish hashes and chunks the files, renders the manifest as JSON, signs that
 * text and wraps both in latest.json, whose own digest then identifies the release. The chunk,
 * step and feed functions work from the resulting Release and rely on its manifest entries
 * standing in the same order as its files. Failures are thrown as exceptions, except in the stream
 * and fetcher classes, which return results as the client interfaces require.
 */
#include "testkit/release_publisher.h"

#include <sodium.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <fstream>
#include <random>
#include <stdexcept>

#include "internal/base/base64.h"
#include "internal/base/bytes.h"
#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/clientpatch/chunker.h"
#include "internal/imaging/zlib.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace testkit {

namespace {

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Lower-case hex, two digits a byte, so a byte of 10 becomes "0a" and the digest has 64
// characters.
std::string sha256Hex(std::string_view s) {
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(out, bytes(s), s.size());
  std::string hex;
  for (unsigned char b : out) hex += base::Sprintf("%02x", unsigned(b));
  return hex;
}

std::string jsonString(const std::string& s) { return nlohmann::json(s).dump(); }

std::string deflateRaw(std::string_view in) {
  // Negative window bits make zlib emit a bare deflate stream without its header and checksum,
  // which is the form zip method 8 holds.
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can complete.
  // Anything but Z_STREAM_END is therefore an error.
  std::string out(deflateBound(&zs, uLong(in.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  zs.avail_in = uInt(in.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  if (deflate(&zs, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

}  // namespace

ReleaseKey ReleaseKey::Generate() {
  // sodium_init returns 1 when the library is already initialised, so only a negative value is a
  // failure and keys can be made repeatedly.
  if (sodium_init() < 0) throw std::runtime_error("libsodium unavailable");
  ReleaseKey k;
  k.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
  k.secretKey.resize(crypto_sign_SECRETKEYBYTES);
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(k.publicKey.data()),
                      reinterpret_cast<unsigned char*>(k.secretKey.data()));
  return k;
}

std::string ReleaseKey::PublicBase64() const { return base::EncodeBase64(publicKey); }

std::string ReleaseKey::Sign(std::string_view message) const {
  std::string sig(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr, bytes(message), message.size(),
                       bytes(secretKey));
  return sig;
}

ReleasePublisher::ReleasePublisher(ReleaseKey key) : key_(std::move(key)) {}

std::string ReleasePublisher::Envelope(std::string_view payload) const {
  std::string sig = key_.Sign(payload);
  // The payload is pasted in byte for byte, because the signature covers exactly those bytes.
  // Parsing and printing it again here could change them and break verification.
  return "{\"payload\":" + std::string(payload) + ",\"signature\":\"" + base::EncodeBase64(sig) + "\"}";
}

std::string RandomContent(size_t n, uint64_t seed) {
  // The standard fixes the output of mt19937_64, so a seed gives the same bytes on every platform.
  // Each draw fills eight bytes, lowest first; for n = 10 the second draw supplies only two.
  std::mt19937_64 rng(seed);
  std::string s(n, '\0');
  for (size_t k = 0; k < n; k += 8) {
    uint64_t v = rng();
    for (size_t b = 0; b < 8 && k + b < n; ++b) s[k + b] = char(v >> (8 * b));
  }
  return s;
}

std::vector<clientpatch::Chunk> ChunksOf(std::string_view content) {
  std::vector<clientpatch::Chunk> chunks;
  BytesReader in{std::string(content)};
  // Only digest and size are kept from each chunk. ChunkMembers later finds the bytes again by
  // adding up the sizes, so the order of the list matters.
  auto ok = clientpatch::splitChunks(in, [&](std::string_view digest, int64_t size, std::span<const uint8_t>) {
    chunks.push_back({std::string(digest), size});
    return base::Result<>();
  });
  if (!ok) throw std::runtime_error(ok.error().Message());
  return chunks;
}

Release ReleasePublisher::Publish(uint64_t sequence, std::vector<ReleaseFile> files) const {
  Release r;
  r.manifest.Sequence = sequence;
  for (const ReleaseFile& f : files) {
    // Entry k must describe files[k], since ChunkMembers and StepEntries pair the two lists by
    // index. The manifest is filled before files is moved from.
    r.manifest.Files.push_back(
        clientpatch::File{f.path, int64_t(f.content.size()), sha256Hex(f.content), ChunksOf(f.content)});
  }
  r.files = std::move(files);
  r.payload = ManifestJSON(r.manifest);
  r.latestJSON = Envelope(r.payload);
  // The digest covers the whole envelope with its signature, not just the payload.
  r.digest = sha256Hex(r.latestJSON);
  return r;
}

std::string ManifestJSON(const clientpatch::Manifest& m) {
  // Key order and the absence of spaces are part of the signed text, so any change here changes
  // the signature. A manifest with no files still gets an empty "files" array.
  std::string out = base::Sprintf("{\"sequence\":%d,\"files\":[", m.Sequence);
  for (size_t k = 0; k < m.Files.size(); ++k) {
    const clientpatch::File& f = m.Files[k];
    out += base::Sprintf("%s{\"path\":%s,\"size\":%d,\"sha256\":%s,\"chunks\":[", k ? "," : "", jsonString(f.Path),
                         f.Size, jsonString(f.SHA256));
    for (size_t j = 0; j < f.Chunks.size(); ++j) {
      out += base::Sprintf("%s{\"sha256\":%s,\"size\":%d}", j ? "," : "", jsonString(f.Chunks[j].SHA256),
                           f.Chunks[j].Size);
    }
    out += "]}";
  }
  return out + "]}";
}

base::Result<size_t> BytesReader::Read(std::span<uint8_t> buf) {
  // The smallest of buffer, remaining data and step wins. Ten bytes with a step of 4 come out as
  // 4, 4, 2 and then 0, which marks the end.
  size_t n = std::min({buf.size(), data_.size() - pos_, step_});
  std::memcpy(buf.data(), data_.data() + pos_, n);
  pos_ += n;
  return n;
}

std::optional<std::span<const uint8_t>> BytesReader::Lend() {
  // With a step set the data has to go through Read, or the small reads a test asked for would be
  // bypassed. The lent span points into data_ and is valid only while this reader lives; a second
  // call lends an empty span.
  if (step_ != SIZE_MAX) return std::nullopt;
  std::span<const uint8_t> rest(reinterpret_cast<const uint8_t*>(data_.data()) + pos_, data_.size() - pos_);
  pos_ = data_.size();
  return rest;
}

std::map<std::string, std::string> ChunkMembers(const Release& r) {
  std::map<std::string, std::string> members;
  for (size_t k = 0; k < r.files.size(); ++k) {
    std::string_view content = r.files[k].content;
    size_t offset = 0;
    for (const clientpatch::Chunk& c : r.manifest.Files[k].Chunks) {
      // Chunks lie back to back in the content, so the running offset locates each one. Chunks
      // with equal digests, within a file or across files, share one map entry.
      members[c.SHA256] = imaging::Gzip(content.substr(offset, size_t(c.Size)));
      offset += size_t(c.Size);
    }
  }
  return members;
}

void ChunkStore::Add(const Release& r) {
  // A digest already present is overwritten, so adding a release again also undoes a member that a
  // test replaced.
  for (auto& [digest, member] : ChunkMembers(r)) members_[digest] = std::move(member);
}

clientpatch::ChunkFetcher ChunkStore::Fetcher() {
  // The fetcher holds a pointer to this store, which must outlive it. The lock guards the counters
  // alone: members_ is read outside it, so members should be changed only while no fetch is
  // running.
  return [this](const clientpatch::Context&,
                const std::string& digest) -> base::Result<std::unique_ptr<clientpatch::ReadCloser>> {
    {
      std::lock_guard lock(mu_);
      // Counted before the lookup, so requests that end in a 404 count too.
      ++fetches_[digest];
    }
    auto it = members_.find(digest);
    if (it == members_.end()) return base::Failf("%s returned HTTP %d", "/chunks/" + digest, 404);
    // The reader gets its own copy of the member, so replacing or removing the member later does
    // not disturb an open stream.
    return std::make_unique<BytesReader>(it->second);
  };
}

int ChunkStore::Fetches(const std::string& digest) const {
  std::lock_guard lock(mu_);
  auto it = fetches_.find(digest);
  return it == fetches_.end() ? 0 : it->second;
}

int ChunkStore::TotalFetches() const {
  std::lock_guard lock(mu_);
  int n = 0;
  for (const auto& [d, count] : fetches_) n += count;
  return n;
}

void WriteRelease(const std::filesystem::path& root, const Release& r) {
  WriteFile(root / "latest.json", r.latestJSON);
  for (const ReleaseFile& f : r.files) WriteFile(root / f.path, f.content);
}

std::string ZipArchive(const std::vector<ZipEntry>& entries) {
  std::string out, central;
  for (const ZipEntry& e : entries) {
    const std::string data = e.deflate ? deflateRaw(e.content) : e.content;
    // The checksum is taken over the uncompressed content, also for deflated entries, as the zip
    // format requires.
    const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(e.content.data()), uInt(e.content.size())));
    // Taken before the local header is appended: the directory record must point at the start of
    // that header.
    const uint32_t offset = uint32_t(out.size());
    const uint16_t method = e.deflate ? 8 : 0;
    base::AppendLE32(out, 0x04034b50);
    base::AppendLE16(out, 20);
    // No flags are set, so no data descriptor follows the data and the local header itself must
    // carry the checksum and both sizes. That is why the data is compressed first.
    base::AppendLE16(out, 0);
    base::AppendLE16(out, method);
    // Time and date stay zero, so the archive does not depend on when it is made.
    base::AppendLE32(out, 0);
    base::AppendLE32(out, crc);
    base::AppendLE32(out, uint32_t(data.size()));
    base::AppendLE32(out, uint32_t(e.content.size()));
    base::AppendLE16(out, uint16_t(e.name.size()));
    base::AppendLE16(out, 0);
    out += e.name;
    out += data;

    base::AppendLE32(central, 0x02014b50);
    base::AppendLE16(central, 3 << 8 | 20);  // made on Unix
    base::AppendLE16(central, 20);
    base::AppendLE16(central, 0);
    base::AppendLE16(central, method);
    base::AppendLE32(central, 0);
    base::AppendLE32(central, crc);
    base::AppendLE32(central, uint32_t(data.size()));
    base::AppendLE32(central, uint32_t(e.content.size()));
    base::AppendLE16(central, uint16_t(e.name.size()));
    base::AppendLE16(central, 0);
    base::AppendLE16(central, 0);
    base::AppendLE16(central, 0);
    base::AppendLE16(central, 0);
    // Unix tools expect the mode in the upper 16 bits: 0100644 is 0x81a4 and is stored as
    // 0x81a40000.
    base::AppendLE32(central, e.mode << 16);
    base::AppendLE32(central, offset);
    central += e.name;
  }
  // Must be read before the directory is appended, as the end record stores where the directory
  // begins.
  const uint32_t centralAt = uint32_t(out.size());
  out += central;
  base::AppendLE32(out, 0x06054b50);
  base::AppendLE16(out, 0);
  base::AppendLE16(out, 0);
  base::AppendLE16(out, uint16_t(entries.size()));
  base::AppendLE16(out, uint16_t(entries.size()));
  base::AppendLE32(out, uint32_t(central.size()));
  base::AppendLE32(out, centralAt);
  base::AppendLE16(out, 0);
  return out;
}

std::string StepMessage(std::string_view prevLatest, std::string_view nextLatest) {
  return std::string(StepFormat) + sha256Hex(prevLatest) + "\n" + sha256Hex(nextLatest) + "\n";
}

std::vector<ZipEntry> StepEntries(const ReleaseKey& key, const Release& prev, const Release& next) {
  std::vector<ZipEntry> entries{{"latest.json", next.latestJSON},
                                {"step.sig", key.Sign(StepMessage(prev.latestJSON, next.latestJSON))}};
  std::map<std::string, std::string> before;
  // Files are matched by path. With a and b in prev, and a unchanged, b altered and c new in next,
  // the archive gets b and c; a file that next drops leaves no entry.
  for (const clientpatch::File& f : prev.manifest.Files) before[f.Path] = f.SHA256;
  for (size_t k = 0; k < next.files.size(); ++k) {
    const clientpatch::File& f = next.manifest.Files[k];
    auto it = before.find(f.Path);
    if (it == before.end() || it->second != f.SHA256) entries.push_back({f.Path, next.files[k].content});
  }
  return entries;
}

void PublishFeed(const std::filesystem::path& root, const Release& r) {
  WriteFile(root / "latest.json", r.latestJSON);
  for (const auto& [digest, member] : ChunkMembers(r)) WriteFile(root / "chunks" / digest, member);
  // In an event stream a line starting with a colon is a comment, and the closing blank line is
  // what makes the client dispatch the event.
  WriteFile(root / "events", ": feed\nevent: release\ndata: " + r.digest + "\n\n");
}

Release PublishProgramRelease(const ReleasePublisher& publisher, const std::filesystem::path& root,
                              const std::filesystem::path& program) {
  auto bytes = base::ReadFile(program);
  if (!bytes) throw std::runtime_error(bytes.error().Message());
  const std::string notes = RandomContent(300'000, 2);
  const Release r = publisher.Publish(2, {{"native.exe", std::move(*bytes)}, {"cache/notes.bin", notes}});
  WriteFile(root / "latest.json", r.latestJSON);
  // This second release only serves to cut the notes into chunks; its manifest is dropped. Chunk
  // digests depend on content and not on the sequence, so they match the ones release 2 lists.
  for (const auto& [digest, member] : ChunkMembers(publisher.Publish(3, {{"cache/notes.bin", notes}}))) {
    WriteFile(root / "chunks" / digest, member);
  }
  WriteFile(root / "events", ": feed\nevent: release\ndata: " + r.digest + "\n\n");
  return r;
}

void PublishStep(const std::filesystem::path& root, const Release& prev, const std::string& archive) {
  WriteFile(root / "steps" / (prev.digest + ".zip"), archive);
}

}  // namespace testkit
