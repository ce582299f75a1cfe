// Listing and loading of map movies under <client>/data/maps.
#include "native/maps/maps.h"

#include <algorithm>
#include <system_error>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "native/maps/cells.h"
#include "native/maps/index.h"
#include "native/maps/movie.h"
#include "native/maps/scramble.h"

namespace maps {

namespace {

namespace fs = std::filesystem;

fs::path mapsFolder(const fs::path& client) { return client / "data" / "maps"; }

// Compares with the ASCII digits only, so a sign, a space, a path separator or a byte of a longer
// UTF-8 character is refused, as is empty text.
bool digitsOnly(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

base::Result<std::vector<int64_t>> List(const fs::path& client) {
  TRY_ASSIGN(std::shared_ptr<const index> idx, catalog(client));
  fs::path folder = mapsFolder(client);
  TRY_ASSIGN(std::vector<std::string> names, base::ListDir(folder));
  std::vector<int64_t> ids;
  for (const std::string& name : names) {
    std::error_code ec;
    if (fs::symlink_status(folder / name, ec).type() == fs::file_type::directory) continue;
    size_t cut = name.find('_');
    if (cut == std::string::npos) continue;
    // A prefix such as 05 parses to 5, so 05_1X.swf beside 5_1X.swf puts id 5 in the result twice.
    auto id = base::ParseInt(std::string_view(name).substr(0, cut));
    if (!id) continue;
    auto it = idx->find(*id);
    if (it == idx->end() || name.substr(cut + 1) != it->second.date + "X.swf") continue;
    ids.push_back(*id);
  }
  // Name order is not id order: as text, 10340 comes before 200.
  std::sort(ids.begin(), ids.end());
  return ids;
}

base::Result<Map> Load(const fs::path& client, int64_t id) {
  TRY_ASSIGN(std::shared_ptr<const index> idx, catalog(client));
  auto it = idx->find(id);
  if (it == idx->end()) return base::Failf("map %d missing from server index", id);
  // idx shares ownership of the index, which keeps the date and key alive while they are passed as
  // views.
  return LoadGDM(client, id, it->second.date, it->second.key);
}

base::Result<Map> LoadGDM(const fs::path& client, int64_t id, std::string_view date, std::string_view key) {
  // The date comes from outside and becomes part of a file name.
  if (!digitsOnly(date)) return base::Failf("invalid map date %q", date);
  fs::path path = mapsFolder(client) / base::Sprintf("%d_%sX.swf", id, date);
  auto movie = readMovie(path);
  if (!movie) return base::Failf("map %d: %w", id, movie.error());
  // The id assigned inside the movie must match the requested one before any cell text is
  // decrypted.
  if (movie->map.ID != id) return base::Failf("expected map %d, got %d", id, movie->map.ID);
  auto text = decrypt(movie->cells, key);
  if (!text) return base::Failf("map %d: %w", id, text.error());
  Map m = std::move(movie->map);
  // The dimensions are still whatever the movie assigned; decode is the step that refuses bad
  // ones, or a cell text of the wrong length.
  if (auto ok = decode(m, *text); !ok) return base::Failf("map %d: %w", id, ok.error());
  return m;
}

}  // namespace maps
