// The world map's tables read from memory (the places of regions.txt, the
// rows of areas.tsv, the names of region images), the recoloured party
// flag, the filter byte and the small geometry shared by the window.
#include <algorithm>

#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/scan.h"
#include "internal/base/strings.h"
#include "native/worldmap/world_map.h"

namespace worldmap {

namespace {

// Lines of the tables may be this long, their line end included.
constexpr size_t maxLine = size_t(64) << 10;

// A decimal integer as the C scanner's %d reads it at the start of s:
// optional sign, then digits; s moves past it.
std::optional<int64_t> scanInt(std::string_view& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t digits = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  // A lone sign or no digit at all is no number. On each failure s stays where it was.
  if (i == digits) return std::nullopt;
  // A leading plus is left out of the text to parse, a minus is kept: "+4" is parsed as "4" and
  // "-2" as "-2". Digits too large for the type fail in ParseInt and give no value.
  auto v = base::ParseInt(s.substr(s[0] == '+' ? 1 : 0, s[0] == '+' ? i - 1 : i));
  if (!v) return std::nullopt;
  s.remove_prefix(i);
  return *v;
}

}  // namespace

// Reads lines of map, world, x and y. Lines with fewer than four fields or a non-integer among the
// first four are skipped, and further fields are ignored; only the line scanner can make the whole
// read fail. A repeated map takes its last place.
base::Result<placeTable> readPlaces(std::string_view data, const catalog::Catalog* cat) {
  placeTable t;
  base::LineScanner lines(data, maxLine);
  for (;;) {
    TRY_ASSIGN(std::optional<std::string_view> line, lines.Next());
    if (!line) break;
    const std::vector<std::string_view> f = base::Fields(*line);
    if (f.size() < 4) continue;
    std::array<int64_t, 4> v{};
    bool ok = true;
    for (size_t i = 0; i < 4 && ok; ++i) {
      auto n = base::ParseInt(f[i]);
      ok = bool(n);
      if (ok) v[i] = *n;
    }
    if (!ok) continue;
    const location at{v[1], v[2], v[3]};
    t.places[v[0]] = at;
    if (!cat) continue;
    auto known = t.labels.find(at);
    // Maps can share a location, and the first one with a name labels it; the opposite of the
    // places above, where the last line wins.
    if (known != t.labels.end() && !known->second.empty()) continue;
    auto sub = cat->Subareas.find(v[0]);
    if (sub == cat->Subareas.end()) continue;
    std::string_view name = sub->second;
    // A leading "//" is dropped, so "//Plaine" labels the place "Plaine". A name that is only "//"
    // leaves it without a label.
    if (name.starts_with("//")) name.remove_prefix(2);
    if (!name.empty()) t.labels[at] = std::string(name);
  }
  return t;
}

// Returns the "map" rows of all worlds but the "mask" rows of the given world alone. Map numbers
// that do not parse become 0, whereas a mask of this world with bad geometry fails the whole
// table.
base::Result<std::vector<areaRow>> readAreas(std::string_view data, int64_t world) {
  std::vector<areaRow> rows;
  base::LineScanner lines(data, maxLine);
  for (;;) {
    TRY_ASSIGN(std::optional<std::string_view> line, lines.Next());
    if (!line) break;
    const std::vector<std::string_view> f = base::Split(*line, '\t');
    if (f.size() < 5) continue;
    areaRow r;
    if (f[0] == "map") {
      r.map = base::AtoiOr(f[1], 0);
      r.area = base::AtoiOr(f[2], 0);
      r.label = std::string(f[3]);
      // "Champs" with "Lisière" becomes "Champs (Lisière)"; a second name that is empty or begins
      // with "//" is left out.
      if (!f[4].empty() && !f[4].starts_with("//")) r.label += " (" + std::string(f[4]) + ")";
      rows.push_back(std::move(r));
    } else if (f[0] == "mask" && f.size() == 7) {
      r.mask = true;
      r.world = base::AtoiOr(f[1], 0);
      // Tested before the geometry is parsed, so a malformed mask of another world is no error.
      if (r.world != world) continue;
      r.area = base::AtoiOr(f[2], 0);
      // Joining the fields and splitting them on white space makes an empty field vanish, which
      // leaves fewer than four values and is reported as an early end.
      const std::string joined = base::Sprintf("%s %s %s %s", f[3], f[4], f[5], f[6]);
      const std::vector<std::string_view> v = base::Fields(joined);
      if (v.size() < 4) return base::Failf("areas.tsv:%d: unexpected EOF", int64_t(lines.Line()));
      double* out[4] = {&r.x, &r.y, &r.w, &r.h};
      for (size_t i = 0; i < 4; ++i) {
        auto d = base::ParseFloat(v[i]);
        if (!d) return base::Failf("areas.tsv:%d: %w", int64_t(lines.Line()), d.error());
        *out[i] = *d;
      }
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

// Accepts two integers joined by "_" and followed by ".png". What comes after that is not looked
// at, so "12_-7.png.bak" also gives (12, -7).
std::optional<std::pair<int64_t, int64_t>> regionName(std::string_view name) {
  auto x = scanInt(name);
  if (!x || !name.starts_with('_')) return std::nullopt;
  name.remove_prefix(1);
  auto y = scanInt(name);
  if (!y || !name.starts_with(".png")) return std::nullopt;
  return std::pair{*x, *y};
}

imaging::Image groupFlag(const imaging::Image& flag) {
  auto m = imaging::MutableImage::New(flag.Bounds());
  // Without memory for a copy, the flag is returned in its own colours rather than failing the
  // rebuild.
  if (!m) return flag;
  const base::Rectangle r = flag.Bounds();
  for (int y = r.Min.Y; y < r.Max.Y; ++y) {
    for (int x = r.Min.X; x < r.Max.X; ++x) {
      imaging::RGBA c = flag.At(x, y);
      // Fully transparent pixels are copied as they are, which also keeps the division by alpha
      // below from dividing by zero.
      if (c.A > 0) {
        // The rule reads the straight colour; opaque pixels are unchanged by
        // the round trip.
        auto straight = [&](uint8_t v) { return unsigned(std::min(255u, (unsigned(v) * 255 + c.A / 2) / c.A)); };
        const unsigned R = straight(c.R), G = straight(c.G), B = straight(c.B);
        if (R == B && G < R) {
          // Green becomes the new red, and the distance R - G is scaled to give the other two. For
          // (200, 40, 200) that is 160, so green is 40 + 64 = 104 and blue 40 + 96 = 136.
          const unsigned g = G, gg = G + (R - G) * 102 / 255, bb = G + (R - G) * 153 / 255;
          c = {imaging::Premultiply(uint8_t(g), c.A), imaging::Premultiply(uint8_t(gg), c.A),
               imaging::Premultiply(uint8_t(bb), c.A), c.A};
        }
      }
      m->Set(x, y, c);
    }
  }
  return m->Freeze();
}

// Packs categories 1 to 6 into bits 1 to 6, with bits 1 and 3 inverted. A stored 0 thus means that
// categories 1 and 3 are shown, and 0 is also the answer while no filter has been set.
uint8_t Screen::MapFilters() const {
  if (!hints.filtersSet) return 0;
  uint8_t v = 0;
  for (int i = 1; i <= 6; ++i) {
    if (hints.enabled[size_t(i)]) v |= uint8_t(1 << i);
  }
  return v ^ 0x0A;
}

void Screen::SetMapFilters(uint8_t v) {
  hints.filtersSet = true;
  // The same inversion as in MapFilters, so the two undo each other: 0x08 becomes 0x02 and enables
  // category 1 alone. Bits 0 and 7 are not kept.
  const uint8_t bits = v ^ 0x0A;
  for (int i = 1; i <= 6; ++i) hints.enabled[size_t(i)] = (bits >> i) & 1;
}

// Fits a stage of 742 by 557 into the window, centred across and resting on the bottom edge, with
// spare height above it. For 2228 by 1114 the height decides: s = 2, left = (2228 - 1484) / 2 =
// 372 and top = 0.
stageMap stageOf(int64_t width, int64_t height) {
  stageMap m;
  m.s = std::min(double(width) / 742, double(height) / 557);
  m.left = (double(width) - 742 * m.s) / 2;
  m.top = double(height) - 557 * m.s;
  return m;
}

// The right and bottom edges are excluded: x = 18 is inside, x = 724 is not.
bool crop(double px, double py) { return px >= 18 && px < 724 && py >= 50 && py < 410; }

// The box has a fixed size whatever the cell measures. Its point (1, 37), near the lower left
// corner, lands on the centre of the cell: with x = 2, cellW = 40 and ox = 0 the centre is at 100
// and the box begins at 99.
view::Box flagBox(int64_t x, int64_t y, double ox, double oy, double cellW, double cellH) {
  return {(double(x) + 0.5) * cellW + ox - 1, (double(y) + 0.5) * cellH + oy - 37, 28, 38};
}

bool sameFloor(const dungeonRoom& a, const dungeonRoom& b) { return a.id == b.id && a.z == b.z; }

}  // namespace worldmap
