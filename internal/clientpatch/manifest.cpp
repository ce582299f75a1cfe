// Manifest validation. Release paths become file names on the player's
// machine, so a path must be a plain relative name on every system the
// client runs on: no escape from the release folder, no device names, no
// two paths that the file system could take for one.
#include "internal/clientpatch/manifest.h"

#include <unordered_set>

#include "internal/base/format.h"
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

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool equalUpper(std::string_view s, std::string_view upperWord) {
  if (s.size() != upperWord.size()) return false;
  for (size_t k = 0; k < s.size(); ++k) {
    if (upper(s[k]) != upperWord[k]) return false;
  }
  return true;
}

// Windows device names open a device wherever they stand in a path. Some
// Windows versions also take them with an extension ("NUL.txt") or with
// trailing blanks, so those count as reserved everywhere.
bool reservedName(std::string_view element) {
  std::string_view base = element.substr(0, element.find_first_of(".:"));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  if (base.size() == 3) {
    for (std::string_view dev : {"CON", "PRN", "AUX", "NUL"}) {
      if (equalUpper(base, dev)) return true;
    }
  }
  if (base.size() >= 4 && (equalUpper(base.substr(0, 3), "COM") || equalUpper(base.substr(0, 3), "LPT"))) {
    std::string_view num = base.substr(3);
    if (num.size() == 1 && num[0] >= '1' && num[0] <= '9') return true;
    // Superscript one, two and three count as digits there too.
    if (num == "\u00b9" || num == "\u00b2" || num == "\u00b3") return true;
  }
  return equalUpper(base, "CONIN$") || equalUpper(base, "CONOUT$");
}

bool validPath(std::string_view path) {
  if (path != programPath && !path.starts_with("cache/")) return false;
  for (char c : path) {
    // Control characters are not allowed in Windows names, and a NUL
    // would cut the name short on this system.
    if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  for (std::string_view element : splitSlash(path)) {
    if (element.empty() || element == "." || element == ".." || reservedName(element)) return false;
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
