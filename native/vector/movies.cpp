// Finding, loading and keeping character movies, and the cached renders.
#include "native/vector/movies.h"

#include <system_error>

#include "internal/base/files.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "native/swf/limits.h"
#include "native/vector/render_set.h"

namespace vector {

std::filesystem::path SpritePath(const std::filesystem::path& client, int gfx) {
  return client / "clips" / "sprites" / (std::to_string(gfx) + ".swf");
}

// An empty path means there is no cache folder, and Render then draws without looking for kept
// poses.
std::filesystem::path PoseCacheFolder() {
  auto dir = base::UserCacheDir();
  if (!dir) return {};
  return *dir / "brenlo-native" / "poses";
}

Movies::Movies(std::filesystem::path artwork, std::filesystem::path client, std::filesystem::path poseCache)
    : artwork_(std::move(artwork)), client_(std::move(client)), poseCache_(std::move(poseCache)) {}

Movies::Movies(std::filesystem::path artwork, std::filesystem::path client)
    : Movies(std::move(artwork), std::move(client), PoseCacheFolder()) {}

// The lock covers only the map. Loading and drawing happen later on the shared entry, so a slow
// movie does not hold up callers asking for another one.
std::shared_ptr<Movies::movie> Movies::entry(int gfx) {
  std::lock_guard<std::mutex> hold(lock_);
  // A full map is dropped whole; holders of its entries keep them.
  if (!movies_ || (movies_->size() >= maxMovies && !movies_->contains(gfx))) {
    movies_ = std::make_unique<std::map<int, std::shared_ptr<movie>>>();
  }
  std::shared_ptr<movie>& e = (*movies_)[gfx];
  if (!e) e = std::make_shared<movie>();
  return e;
}

size_t Movies::Held() {
  std::lock_guard<std::mutex> hold(lock_);
  return movies_ ? movies_->size() : 0;
}

// Failures are stored in err, so the call_once in Render counts as done and a missing movie is not
// looked for again while its entry lives.
void Movies::load(movie& e, int gfx) const {
  std::filesystem::path path;
  // The artwork folder comes first, so a movie there is taken before the client's one of the same
  // number.
  for (const std::filesystem::path& p :
       {artwork_ / "sprites" / (std::to_string(gfx) + ".swf"), SpritePath(client_, gfx)}) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::status(p, ec))) {
      path = p;
      break;
    }
  }
  if (path.empty()) {
    e.err = base::Errorf("no SWF for actor %d", gfx);
    return;
  }
  auto data = base::ReadFile(path, swf::maxMovieBytes);
  if (!data) {
    e.err = data.error();
    return;
  }
  e.digest = sha256(data->data(), data->size());
  auto m = swf::Parse(std::string_view(*data));
  if (!m) {
    e.err = base::Errorf("%s: %w", base::PathToUTF8(path), m.error());
    return;
  }
  e.m = std::move(*m);
}

base::Result<actors::Set> Movies::Render(int gfx, int zoom, bool animated, const raster::Colors& colors) {
  std::shared_ptr<movie> e = entry(gfx);
  // Callers for the same entry wait here until the load has finished, after which err, m and
  // digest are read without a lock.
  std::call_once(e->once, [&] { load(*e, gfx); });
  if (e->err) return base::Fail(e->err);
  // A zoom of 1 or less is drawn anew on each call, with neither the files nor the render lock.
  if (poseCache_.empty() || zoom <= 1) return RenderSet(e->m, gfx, zoom, animated, colors);
  // One caller at a time per entry: a second one wanting the same render waits and can then read
  // what the first wrote.
  std::lock_guard<std::mutex> hold(e->render);
  const std::filesystem::path path = compiledPath(poseCache_, gfx, zoom, animated, e->digest, colors);
  if (std::optional<actors::Set> s = readCompiled(path)) return std::move(*s);
  auto s = RenderSet(e->m, gfx, zoom, animated, colors);
  // A failed render is returned but not written, so the next call tries again.
  if (s) writeCompiled(path, *s);
  return s;
}

}  // namespace vector
