// swf scan: parses every movie below a folder and draws every frame of
// its root timeline and of every exported sprite at scale 1, reporting
// each movie's parse and render times and every error. Exits 1 when
// anything failed.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "internal/base/files.h"
#include "internal/base/path.h"
#include "native/raster/render.h"
#include "native/swf/limits.h"
#include "tools/swf/commands.h"

namespace tool {
namespace {

namespace fs = std::filesystem;
using clock = std::chrono::steady_clock;

// Keeps the fraction: 1500 microseconds give 1.5.
double ms(clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sums over the whole run. A movie that can't be read or parsed counts in failedMovies, a frame
// that can't be drawn in errors; either kind makes the exit status 1.
struct totals {
  int movies = 0, failedMovies = 0, sprites = 0, frames = 0, errors = 0;
  clock::duration parse{}, render{};
};

// Handles one movie and adds its figures to t. A failure is printed and counted, then the scan
// goes on with the next movie.
void scanMovie(const fs::path& path, totals& t) {
  ++t.movies;
  auto data = base::ReadFile(path, swf::maxMovieBytes);
  if (!data) {
    ++t.failedMovies;
    fmt::print("{}: {}\n", base::PathToUTF8(path), data.error().Message());
    return;
  }
  const auto p0 = clock::now();
  auto m = swf::Parse(std::string_view(*data));
  const auto p1 = clock::now();
  // Added before the result is checked, so the time of a failed parse counts too.
  t.parse += p1 - p0;
  if (!m) {
    ++t.failedMovies;
    fmt::print("{}: {}\n", base::PathToUTF8(path), m.error().Message());
    return;
  }
  int sprites = 0, frames = 0, errors = 0;
  clock::duration spent{};
  // Held back so that the frame errors print below the movie's summary line.
  std::vector<std::string> problems;
  // The parameter t is a timeline and hides the totals of the same name, so the lambda counts in
  // the locals above, which are added to the totals afterwards.
  auto drawAll = [&](const std::string& name, const swf::Timeline& t, const swf::Rect& area) {
    for (size_t f = 0; f < t.Frames.size(); ++f) {
      const auto r0 = clock::now();
      auto img = raster::Render(*m, t, int(f), 0, area, 1, raster::NoColors);
      // Only the Render call is timed, not the formatting of errors.
      spent += clock::now() - r0;
      ++frames;
      if (!img) {
        ++errors;
        problems.push_back(fmt::format("  {} frame {}: {}", name, f + 1, img.error().Message()));
      }
    }
  };
  drawAll("(root)", m->Root, m->Bounds);
  for (const auto& [name, id] : m->Exports()) {
    const swf::Sprite* s = m->Sprite(name);
    // Exported names that don't resolve to a sprite are skipped and count neither as sprites nor
    // as errors.
    if (!s) continue;
    ++sprites;
    drawAll(name, s->Timeline, m->TimelineBounds(s->Timeline));
  }
  t.sprites += sprites;
  t.frames += frames;
  t.errors += errors;
  t.render += spent;
  fmt::print("{}: parsed in {:.2f} ms; {} sprite(s), {} frame(s) drawn in {:.2f} ms; {} error(s)\n",
             base::PathToUTF8(path), ms(p1 - p0), sprites, frames, ms(spent), errors);
  for (const std::string& p : problems) fmt::print("{}\n", p);
}

}  // namespace

int scan(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    fmt::print(stderr, "usage: swf scan <folder>\n");
    return 2;
  }
  std::vector<fs::path> movies;
  std::error_code ec;
  // With ec the walk reports errors instead of throwing. An error ends the loop, and the check
  // below then returns 1 before any movie is scanned.
  for (fs::recursive_directory_iterator it(args[0], fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::string ext = base::PathToUTF8(it->path().extension());
    // tolower is undefined for negative values, hence the unsigned char for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // A separate code, so one file whose type can't be read is passed over without ending the walk
    // through ec.
    std::error_code e;
    if (ext == ".swf" && it->is_regular_file(e)) movies.push_back(it->path());
  }
  if (ec) {
    fmt::print(stderr, "{}: {}\n", args[0], ec.message());
    return 1;
  }
  // Directory order is unspecified; sorting keeps reports comparable between runs.
  std::sort(movies.begin(), movies.end());
  totals t;
  for (const fs::path& p : movies) scanMovie(p, t);
  fmt::print(
      "{} movie(s), {} unreadable; {} sprite(s), {} frame(s); parse {:.1f} ms, render {:.1f} ms; {} render error(s)\n",
      t.movies, t.failedMovies, t.sprites, t.frames, ms(t.parse), ms(t.render), t.errors);
  // A folder without movies gives 0.
  return t.failedMovies || t.errors ? 1 : 0;
}

}  // namespace tool
