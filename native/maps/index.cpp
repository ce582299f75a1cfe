// Reads only the id, date and key of each row of the map table: a row is any
// line with " VALUES (", its values split at ", " into six pieces at most.
#include "native/maps/index.h"

#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/base/scan.h"

namespace maps {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view valuesMark = " VALUES (";
constexpr size_t rowPieces = 6;
const fs::path indexName = "sql/donnees/02_cartes.sql";

// At most n pieces; the last holds the rest of the text.
std::vector<std::string_view> splitN(std::string_view s, std::string_view sep, size_t n) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < n) {
    size_t at = s.find(sep);
    if (at == std::string_view::npos) break;
    out.push_back(s.substr(0, at));
    s.remove_prefix(at + sep.size());
  }
  out.push_back(s);
  return out;
}

std::string trimQuotes(std::string_view s) {
  while (!s.empty() && s.front() == '\'') s.remove_prefix(1);
  while (!s.empty() && s.back() == '\'') s.remove_suffix(1);
  return std::string(s);
}

struct indexCache {
  std::mutex mu;
  std::map<std::string, std::shared_ptr<const index>, std::less<>> byPath;
};

indexCache& cache() {
  static indexCache c;
  return c;
}

}  // namespace

base::Result<index> readIndex(const fs::path& path) {
  TRY_ASSIGN(std::string data, base::ReadFile(path));
  base::LineScanner lines(data, MaxIndexLine);
  index out;
  for (;;) {
    auto next = lines.Next();
    if (!next) return base::Failf("%s: %w", base::PathToUTF8(path), next.error());
    const std::optional<std::string_view> line = *next;
    if (!line) break;
    size_t at = line->find(valuesMark);
    if (at == std::string_view::npos) continue;
    std::vector<std::string_view> pieces = splitN(line->substr(at + valuesMark.size()), ", ", rowPieces);
    if (pieces.size() < rowPieces) return base::Failf("unexpected map INSERT in %s", base::PathToUTF8(path));
    TRY_ASSIGN(int64_t id, base::ParseInt(pieces[0]));
    out[id] = entry{trimQuotes(pieces[1]), trimQuotes(pieces[4])};
  }
  if (out.empty()) return base::Failf("empty map index in %s", base::PathToUTF8(path));
  return out;
}

base::Result<std::shared_ptr<const index>> catalog(const fs::path& client) {
  fs::path chosen = (client / ".." / ".." / indexName).lexically_normal();
  std::error_code ec;
  if (fs::status(chosen, ec).type() == fs::file_type::not_found) chosen = indexName;
  fs::path abs = fs::absolute(chosen, ec);
  if (ec) return base::Failf("%s: %s", base::PathToUTF8(chosen), ec.message());
  std::string key = base::PathToUTF8(abs.lexically_normal());

  indexCache& c = cache();
  {
    std::lock_guard lock(c.mu);
    if (auto it = c.byPath.find(key); it != c.byPath.end()) return it->second;
  }
  // Read outside the lock: two tasks may read the same file at once, and
  // the later store wins with an equal index.
  TRY_ASSIGN(index read, readIndex(key));
  auto shared = std::make_shared<const index>(std::move(read));
  std::lock_guard lock(c.mu);
  c.byPath[key] = shared;
  return shared;
}

}  // namespace maps
