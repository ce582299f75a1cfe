/*
 * Parses an effect's frames.txt into a movie and draws the frame due at a given time. read()
 * decodes each listed picture and adds it to the batch, and the movie keeps the returned tile
 * references for at() to draw with. One bad line or picture fails the whole effect.
 */
#include "native/vfx/movie.h"

#include <sstream>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/path.h"
#include "internal/base/scan.h"
#include "internal/imaging/codec.h"

namespace vfx {
namespace {

constexpr size_t maxLine = 64 * 1024;
constexpr uint64_t maxFramesFile = uint64_t(1) << 24;

}  // namespace

bool bareName(std::string_view name) {
  // The explicit length 4 keeps the zero byte in the set of refused characters.
  return !name.empty() && name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

void movie::at(view::Batch& b, int64_t t, double x, double y, double scale) const {
  // Ends are exclusive, a gap between frames draws nothing, and the first match wins where frames
  // overlap.
  if (t < 0 || frames.empty() || t >= end()) return;
  for (const frame& f : frames) {
    if (f.start <= t && t < f.end) {
      b.Sprite(f.tile, 255, 255, 255, 255, x, y, scale, scale, 0);
      return;
    }
  }
}

base::Result<movie> read(view::Batch& b, const std::filesystem::path& art, int64_t sprite) {
  const std::filesystem::path dir = art / "vfx" / std::to_string(sprite);
  auto text = base::ReadFile(dir / "frames.txt", maxFramesFile);
  if (!text) {
    if (text.error().Is(base::ErrorKind::NotFound)) return movie{};
    return base::Fail(text.error());
  }
  movie m;
  base::LineScanner lines(*text, maxLine);
  while (true) {
    TRY_ASSIGN(auto line, lines.Next());
    if (!line) break;
    std::istringstream in{std::string(*line)};
    std::string f[5];
    bool complete = true;
    for (std::string& v : f) complete = complete && bool(in >> v);
    auto x = base::ParseInt(f[1]), y = base::ParseInt(f[2]), start = base::ParseInt(f[3]),
         length = base::ParseInt(f[4]);
    // An empty line fails too, while fields after the fifth are ignored. The name is checked
    // before it is joined to the folder.
    if (!complete || !bareName(f[0]) || !x || !y || !start || !length || *length <= 0) {
      return base::Failf("bad spell frame in %s", base::PathToUTF8(dir));
    }
    TRY_ASSIGN(imaging::Image img, imaging::DecodeFile(base::PathToUTF8(dir / f[0])));
    view::TileRef tile = b.Add(std::move(img), double(*x), double(*y));
    // A projectile line needs valid times as well, though they are not kept; the last such line
    // wins.
    if (f[0].starts_with("shot")) {
      m.shot = tile;
    } else {
      m.frames.push_back({tile, *start, *start + *length});
    }
  }
  return m;
}

}  // namespace vfx
