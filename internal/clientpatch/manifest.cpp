// Manifest validation. Release paths become file names on the player's
// machine, so a path must be a plain relative name on every system the
// client runs on: no escape from the release folder, no device names, no
// two paths that the file system could take for one.
#include "internal/clientpatch/manifest.h"

#include <unordered_set>

#include "internal/base/format.h"
#include "internal/base/names.h"
#include "internal/base/unicode.h"
#include "internal/clientpatch/digest.h"

namespace clientpatch {

namespace {

std::vector<std::string_view> splitSlash(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) {
      out.push_back(path.substr(start));
      return out;
    }
    out.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
}

bool validPath(std::string_view path) {
  if (path != programPath && !path.starts_with("cache/")) return false;
  for (char c : path) {
    // Control characters are not allowed in Windows names, and a NUL
    // would cut the name short on this system.
    if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  for (std::string_view element : splitSlash(path)) {
    if (element.empty() || element == "." || element == ".." || base::ReservedName(element)) return false;
  }
  return true;
}

bool ambiguousPath(std::string_view path) {
  for (std::string_view element : splitSlash(path)) {
    if (element.ends_with('.') || element.ends_with(' ')) return true;
  }
  return false;
}

}  // namespace

bool ValidHash(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string ManifestHash(std::string_view envelope) { return sha256Hex(envelope); }

base::Result<> File::Validate() const {
  if (!ValidHash(SHA256) || Size < 0) return base::Fail("invalid file digest or length");
  int64_t remaining = Size;
  for (size_t j = 0; j < Chunks.size(); ++j) {
    const Chunk& c = Chunks[j];
    bool last = j + 1 == Chunks.size();
    if (!ValidHash(c.SHA256) || c.Size <= 0 || c.Size > maxChunkSize || c.Size > remaining ||
        (!last && c.Size < minChunkSize)) {
      return base::Failf("invalid chunk %d", j);
    }
    remaining -= c.Size;
  }
  if (remaining != 0) return base::Fail("chunks do not cover file");
  return {};
}

base::Result<> Manifest::validate() const {
  if (Sequence == 0) return base::Fail("release sequence must be positive");
  std::unordered_set<std::string> seen;
  bool program = false;
  for (const File& f : Files) {
    if (!validPath(f.Path)) return base::Failf("invalid release path %q", f.Path);
    if (ambiguousPath(f.Path)) return base::Failf("ambiguous release path %q", f.Path);
    if (!seen.insert(base::ToLower(f.Path)).second) return base::Failf("duplicate release path %q", f.Path);
    if (auto ok = f.Validate(); !ok) return base::Failf("%s: %w", f.Path, ok.error());
    program = program || f.Path == programPath;
  }
  if (!program) return base::Fail("release missing native.exe");
  return {};
}

}  // namespace clientpatch
