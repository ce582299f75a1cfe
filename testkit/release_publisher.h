// A release publisher for tests: Ed25519 keys made at test time, signed
// canonical release files, the gzip chunk files a feed would serve, signed
// step archives, the folder of an installed ("running") release, and the
// feed folder they make (served by testkit/feed_server.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "internal/clientpatch/manifest.h"
#include "internal/clientpatch/stream.h"
#include "testkit/feed_server.h"
#include "testkit/tempdir.h"

namespace testkit {

struct ReleaseKey {
  std::string publicKey;  // 32 bytes
  std::string secretKey;  // 64 bytes

  static ReleaseKey Generate();
  std::string PublicBase64() const;
  // The 64-byte detached signature.
  std::string Sign(std::string_view message) const;
};

struct ReleaseFile {
  std::string path;  // release path: "native.exe" or "cache/..."
  std::string content;
};

struct Release {
  std::vector<ReleaseFile> files;
  clientpatch::Manifest manifest;
  std::string payload;     // the manifest in canonical form
  std::string latestJSON;  // the signed release file
  std::string digest;      // SHA-256 of latestJSON
};

class ReleasePublisher {
 public:
  explicit ReleasePublisher(ReleaseKey key = ReleaseKey::Generate());

  const ReleaseKey& Key() const { return key_; }
  // Cuts every file into its content-defined chunks and signs the manifest.
  Release Publish(uint64_t sequence, std::vector<ReleaseFile> files) const;
  // A canonical release file around any payload, signed with the key.
  std::string Envelope(std::string_view payload) const;

 private:
  ReleaseKey key_;
};

// Reproducible incompressible file content: n bytes from a generator seeded
// with seed.
std::string RandomContent(size_t n, uint64_t seed);

// The manifest's canonical JSON, written here independently of the client.
std::string ManifestJSON(const clientpatch::Manifest& m);
// The chunk list of content as the client cuts it.
std::vector<clientpatch::Chunk> ChunksOf(std::string_view content);

// An in-memory stream handing out at most step bytes per read; without a
// step it lends its bytes instead.
class BytesReader : public clientpatch::ReadCloser {
 public:
  explicit BytesReader(std::string data, size_t step = SIZE_MAX) : data_(std::move(data)), step_(step) {}
  base::Result<size_t> Read(std::span<uint8_t> buf) override;
  std::optional<std::span<const uint8_t>> Lend() override;
  base::Result<> Close() override {
    closed_ = true;
    return {};
  }
  bool closed() const { return closed_; }

 private:
  std::string data_;
  size_t pos_ = 0;
  size_t step_;
  bool closed_ = false;
};

// The chunk files of a feed: one gzip member per chunk digest, and a
// fetcher that counts what the client asks for. Unknown digests answer like
// a feed that lacks them.
class ChunkStore {
 public:
  void Add(const Release& r);
  // The member served for a digest; tests replace it to corrupt a chunk.
  std::string& Member(const std::string& digest) { return members_[digest]; }
  void Remove(const std::string& digest) { members_.erase(digest); }
  bool Has(const std::string& digest) const { return members_.contains(digest); }

  clientpatch::ChunkFetcher Fetcher();
  int Fetches(const std::string& digest) const;
  int TotalFetches() const;

 private:
  std::map<std::string, std::string> members_;
  mutable std::mutex mu_;
  std::map<std::string, int> fetches_;
};

// Writes an installed release: root/latest.json and every file at its
// release path below root.
void WriteRelease(const std::filesystem::path& root, const Release& r);

// The gzip member of every chunk of the release, by chunk digest.
std::map<std::string, std::string> ChunkMembers(const Release& r);

// One entry of a zip archive, stored or deflated, with sizes in its local
// header. mode is the Unix mode kept in the external attributes.
struct ZipEntry {
  std::string name;
  std::string content;
  uint32_t mode = 0100644;
  bool deflate = false;
};
std::string ZipArchive(const std::vector<ZipEntry>& entries);

// The first line of a step message, as the client expects it.
inline constexpr std::string_view StepFormat = "brenlo-update-v001\n";
// What a step's signature covers: the format line and both digests.
std::string StepMessage(std::string_view prevLatest, std::string_view nextLatest);
// The entries of the step archive from prev to next, in order: the release
// file, the signature by key, the files next changes. Tests reorder or
// replace them to make a faulty step.
std::vector<ZipEntry> StepEntries(const ReleaseKey& key, const Release& prev, const Release& next);

// A feed folder: latest.json of r, its chunk files under chunks/, and the
// file served as the event stream announcing it.
void PublishFeed(const std::filesystem::path& root, const Release& r);
// Release 2 of a client program on the feed folder root, for the runs of
// the client that follow a feed: "native.exe" (the file program) and an
// artwork file of its own, announced as PublishFeed does, with the chunks
// of the artwork file alone: a client running that very program has its
// bytes, so the artwork file is all it downloads. Throws when the program
// cannot be read.
Release PublishProgramRelease(const ReleasePublisher& publisher, const std::filesystem::path& root,
                              const std::filesystem::path& program);
// The step archive from the release prev, at steps/<prev digest>.zip.
void PublishStep(const std::filesystem::path& root, const Release& prev, const std::string& archive);

}  // namespace testkit
