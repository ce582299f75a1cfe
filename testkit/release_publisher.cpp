#include "testkit/release_publisher.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "internal/base/format.h"
#include "internal/clientpatch/chunker.h"
#include "internal/imaging/zlib.h"
#include "testkit/fixture_tree.h"

namespace testkit {

namespace {

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::string sha256Hex(std::string_view s) {
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(out, bytes(s), s.size());
  std::string hex;
  for (unsigned char b : out) hex += base::Sprintf("%02x", unsigned(b));
  return hex;
}

std::string jsonString(const std::string& s) { return nlohmann::json(s).dump(); }

}  // namespace

ReleaseKey ReleaseKey::Generate() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium unavailable");
  ReleaseKey k;
  k.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
  k.secretKey.resize(crypto_sign_SECRETKEYBYTES);
  crypto_sign_keypair(reinterpret_cast<unsigned char*>(k.publicKey.data()),
                      reinterpret_cast<unsigned char*>(k.secretKey.data()));
  return k;
}

std::string ReleaseKey::PublicBase64() const {
  std::string out(sodium_base64_ENCODED_LEN(publicKey.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes(publicKey), publicKey.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::strlen(out.c_str()));
  return out;
}

std::string ReleaseKey::Sign(std::string_view message) const {
  std::string sig(crypto_sign_BYTES, '\0');
  crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr, bytes(message), message.size(),
                       bytes(secretKey));
  return sig;
}

ReleasePublisher::ReleasePublisher(ReleaseKey key) : key_(std::move(key)) {}

std::string ReleasePublisher::Envelope(std::string_view payload) const {
  std::string sig = key_.Sign(payload);
  std::string b64(sodium_base64_ENCODED_LEN(sig.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(b64.data(), b64.size(), bytes(sig), sig.size(), sodium_base64_VARIANT_ORIGINAL);
  b64.resize(std::strlen(b64.c_str()));
  return "{\"payload\":" + std::string(payload) + ",\"signature\":\"" + b64 + "\"}";
}

std::string RandomContent(size_t n, uint64_t seed) {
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
    r.manifest.Files.push_back(
        clientpatch::File{f.path, int64_t(f.content.size()), sha256Hex(f.content), ChunksOf(f.content)});
  }
  r.files = std::move(files);
  r.payload = ManifestJSON(r.manifest);
  r.latestJSON = Envelope(r.payload);
  r.digest = sha256Hex(r.latestJSON);
  return r;
}

std::string ManifestJSON(const clientpatch::Manifest& m) {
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
  size_t n = std::min({buf.size(), data_.size() - pos_, step_});
  std::memcpy(buf.data(), data_.data() + pos_, n);
  pos_ += n;
  return n;
}

void ChunkStore::Add(const Release& r) {
  for (size_t k = 0; k < r.files.size(); ++k) {
    std::string_view content = r.files[k].content;
    size_t offset = 0;
    for (const clientpatch::Chunk& c : r.manifest.Files[k].Chunks) {
      members_[c.SHA256] = imaging::Gzip(content.substr(offset, size_t(c.Size)));
      offset += size_t(c.Size);
    }
  }
}

clientpatch::ChunkFetcher ChunkStore::Fetcher() {
  return [this](const clientpatch::Context&,
                const std::string& digest) -> base::Result<std::unique_ptr<clientpatch::ReadCloser>> {
    {
      std::lock_guard lock(mu_);
      ++fetches_[digest];
    }
    auto it = members_.find(digest);
    if (it == members_.end()) return base::Failf("%s returned HTTP %d", "/chunks/" + digest, 404);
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

}  // namespace testkit
