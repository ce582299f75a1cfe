// The character movies of the client, parsed once and kept, and the pose
// sets rendered from them: through the disk cache for zooms above 1.
// One Movies serves the whole client; any thread may call Render.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "internal/base/error.h"
#include "native/actors/frame.h"
#include "native/raster/render.h"
#include "native/swf/movie.h"
#include "native/vector/pose_cache.h"

namespace vector {

// The most parsed movies held at once.
inline constexpr size_t maxMovies = 96;

// <client folder>/clips/sprites/<gfx>.swf
std::filesystem::path SpritePath(const std::filesystem::path& client, int gfx);
// <user cache folder>/brenlo-native/poses, or empty when the user cache
// folder cannot be determined.
std::filesystem::path PoseCacheFolder();

class Movies {
 public:
  // An empty pose cache folder switches the disk cache off.
  Movies(std::filesystem::path artwork, std::filesystem::path client, std::filesystem::path poseCache);
  // With the pose cache folder of PoseCacheFolder().
  Movies(std::filesystem::path artwork, std::filesystem::path client);

  // The poses of graphic gfx (see RenderSet); at zoom above 1 read from or
  // written to the pose cache. Errors: "no SWF for actor <gfx>", the read
  // and parse errors of the movie (kept for later calls), RenderSet's.
  base::Result<actors::Set> Render(int gfx, int zoom, bool animated, const raster::Colors& colors);

  // Movies in the map now (for the tests).
  size_t Held();

 private:
  struct movie {
    std::once_flag once;
    std::mutex render;  // serialises the disk-cached path of this movie
    Digest digest{};
    swf::Movie m;
    base::Error err;
  };

  std::shared_ptr<movie> entry(int gfx);
  void load(movie& e, int gfx) const;

  std::filesystem::path artwork_, client_, poseCache_;
  std::mutex lock_;  // guards movies_
  std::unique_ptr<std::map<int, std::shared_ptr<movie>>> movies_;
};

}  // namespace vector
