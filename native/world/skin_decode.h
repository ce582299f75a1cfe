// The parts of skin decoding that the atlas rebuild and the tests share:
// telling pictures apart by identity, the decode's tile maker, the
// process-wide character-movie cache and the rendered pose sets.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "native/world/skins.h"
#include "native/vector/movies.h"

namespace world {

// One picture object: frames that carry the same picture share one tile.
struct pictureKey {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  const void* dyes = nullptr;

  static pictureKey of(const actors::Picture& p);
  friend auto operator<=>(const pictureKey&, const pictureKey&) = default;
};

// The decode's tile maker: one tile per distinct picture, cropped to its
// visible pixels once compaction is on, counting the bytes it keeps. Its
// tiles are in no batch yet.
struct decodeTiles {
  std::map<pictureKey, view::TileRef> tiles;
  bool compact = false;
  int64_t bytes = 0;

  view::TileRef operator()(const actors::Frame& f);
};

// The pose set rendered from the character movie at the actor zoom; none at
// zoom 1 or when rendering fails (logged).
std::optional<actors::Set> vectorSet(const std::filesystem::path& art, movieArt& movies, int gfx, bool animated,
                                     const std::array<int64_t, 3>& colors);

}  // namespace world
