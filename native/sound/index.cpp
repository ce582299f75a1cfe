/*
 * Turns the text of a sound index into a hash table keyed by map id. readIndex loads the file
 * under a size cap and passes the text to parseIndex, which takes it line by line, splits each
 * line into fields and converts them by position. Malformed lines are dropped without a report, so
 * a failure comes from reading the file or from the line scanner.
 */
#include "native/sound/index.h"

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/base/scan.h"
#include "internal/base/unicode.h"
#include "internal/base/utf8.h"

namespace sound {

namespace {

// A line may hold up to 65,536 bytes before its line end.
constexpr size_t maxLine = 65536 + 1;
constexpr uint64_t maxFileBytes = uint64_t(64) << 20;

// The line's fields, split at runs of white space.
void splitFields(std::string_view line, std::vector<std::string_view>& out) {
  // The fields are views into line, valid only while its text lives.
  out.clear();
  size_t start = std::string_view::npos;
  for (auto [r, at, size] : base::Runes(line)) {
    if (base::IsSpace(r)) {
      if (start != std::string_view::npos) out.push_back(line.substr(start, at - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = at;
    }
  }
  if (start != std::string_view::npos) out.push_back(line.substr(start));
}

}  // namespace

base::Result<soundIndex> parseIndex(std::string_view text) {
  soundIndex index;
  base::LineScanner lines(text, maxLine);
  std::vector<std::string_view> f;
  for (;;) {
    TRY_ASSIGN(auto line, lines.Next());
    if (!line) break;
    splitFields(*line, f);
    if (f.size() < 2) continue;
    auto map = base::ParseInt(f[0]);
    if (!map) continue;
    tracks t;
    t.music = base::ParseInt(f[1]).value_or(0);
    bool battle = false;
    for (size_t k = 2; k < f.size(); ++k) {
      if (f[k] == "|") {
        battle = true;
        continue;
      }
      const int64_t id = base::ParseInt(f[k]).value_or(0);
      // A bad id still uses up its position: in "10340 12 x 8" the 8 has k = 3 and goes to
      // ambient[1].
      if (id <= 0) continue;
      if (battle) t.battle.push_back(id);
      else if (k - 2 < 2) t.ambient[k - 2] = id;
    }
    // A later line for the same map replaces the earlier one whole.
    index[*map] = std::move(t);
  }
  return index;
}

base::Result<soundIndex> readIndex(const std::filesystem::path& path) {
  TRY_ASSIGN(std::string text, base::ReadFile(path, maxFileBytes));
  auto index = parseIndex(text);
  if (!index) return base::Failf("%s: %w", base::PathToUTF8(path), index.error());
  return index;
}

}  // namespace sound
