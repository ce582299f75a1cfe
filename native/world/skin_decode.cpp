// Decoding one look into a skin: the pose set from the character movie at
// the actor zoom or from the extracted pose pictures, dressed with the
// look's equipment, with the battle clips of a fight skin or the inventory
// pose of the own look, one tile per distinct picture.
#include <map>
#include <tuple>

#include "native/world/combat_hooks.h"
#include "native/world/skin_decode.h"
#include "internal/base/log.h"
#include "native/actors/poses.h"
#include "native/battleart/battleart.h"
#include "native/vector/render_set.h"
#include "native/wear/wear.h"

namespace world {

namespace {

std::array<int32_t, 3> colors32(const std::array<int64_t, 3>& c) {
  return {int32_t(c[0]), int32_t(c[1]), int32_t(c[2])};
}

// Picks one of three loaders. A plain player body goes to LoadDeferred, which leaves the
// recolouring in the picture as a deferred step and takes the animated flag itself; other looks
// get coloured pictures, with or without the moving poses.
base::Result<actors::Set> poseImages(const std::filesystem::path& art, const skinKey& key) {
  const appearance& look = key.id;
  const auto [c1, c2, c3] = colors32(look.colors);
  const int gfx = int(look.gfx);
  // All five gear slots must be zero: {7, 0, 0, 0, 0} already sends a player body to the coloured
  // loaders.
  const bool plain = look.gear == std::array<int64_t, 5>{};
  if (vector::IsPlayer(gfx) && plain) return actors::LoadDeferred(art, gfx, key.animated, c1, c2, c3);
  if (key.animated) return actors::LoadColored(art, gfx, c1, c2, c3);
  return actors::LoadIdleColored(art, gfx, c1, c2, c3);
}

}  // namespace

// Identity is by address, not content: equal pixels loaded twice make two keys. The deferred
// object is part of the key, so one base picture under two recolourings stays two tiles. The
// addresses identify a picture only while it is alive.
pictureKey pictureKey::of(const actors::Picture& p) {
  return {p.Base().Data(), p.Width(), p.Height(), p.AsDeferred().get()};
}

// The first frame to show a picture fixes its tile's offsets, zoom and cropping; later frames get
// that tile unchanged, even if compact was switched in between.
view::TileRef decodeTiles::operator()(const actors::Frame& f) {
  auto [it, fresh] = tiles.try_emplace(pictureKey::of(f.Image));
  if (!fresh) return it->second;
  // The key above comes from the uncropped picture, so later frames of it still find this tile.
  const actors::Frame stored = compact ? f.Compact() : f;
  auto t = std::make_shared<view::Tile>();
  t->Image = stored.Image;
  t->X = stored.X;
  t->Y = stored.Y;
  t->Zoom = stored.Zoom;
  bytes += actors::ImageBytes(stored.Image);
  it->second = t;
  return t;
}

// Holds one folder's movies at a time; asking for another folder replaces them. The returned
// pointer keeps a caller's set alive through such a swap, and the lock is released before any
// rendering.
std::shared_ptr<vector::Movies> movieArt::movies(const std::filesystem::path& art) {
  std::lock_guard lock(mu_);
  if (!movies_ || art_ != art) {
    movies_ = std::make_shared<vector::Movies>(art, client_);
    art_ = art;
  }
  return movies_;
}

std::optional<actors::Set> vectorSet(const std::filesystem::path& art, movieArt& movies, int gfx, bool animated,
                                     const std::array<int64_t, 3>& colors) {
  const int zoom = movies.zoom();
  if (zoom <= 1) return std::nullopt;
  auto set = movies.movies(art)->Render(gfx, zoom, animated, colors32(colors));
  if (!set) {
    base::Logf("actor %d at x%d: %v", gfx, zoom, set.error());
    return std::nullopt;
  }
  return std::move(*set);
}

// A look without inventory art gets no "anim2" clip and no log line. A dressing error is logged
// and the pose still added.
void addInventoryPose(skin& s, const std::filesystem::path& art, const tileMaker& tile) {
  const int gfx = int(s.source.gfx);
  auto set = battleart::LoadInventoryPose(art, gfx, colors32(s.source.colors));
  if (!set) return;
  const auto& g = s.source.gear;
  if (auto dressed = wear::ApplyBattle(art, gfx, &*set, {g[0], g[1], g[2]}); !dressed) {
    base::Logf("%s", dressed.error().Message());
  }
  tileLists pose;
  if (auto it = set->Poses.find(2); it != set->Poses.end()) {
    for (size_t d : {size_t(1), size_t(5)}) {
      if (!it->second[d]) continue;
      for (const actors::Frame& f : *it->second[d]) pose[d].push_back(tile(f));
    }
  }
  s.clips["anim2"] = std::move(pose);
}

// A look that cannot be loaded comes back with its key, a null skin and zero bytes. Failed
// dressing is only logged.
preparedSkin decodeSkin(const std::filesystem::path& art, movieArt& movies, const skinKey& key) {
  const appearance& look = key.id;
  const int gfx = int(look.gfx);
  preparedSkin out{.key = key};
  std::optional<actors::Set> set = vectorSet(art, movies, gfx, key.animated, look.colors);
  if (!set) {
    auto loaded = poseImages(art, key);
    if (!loaded) {
      base::Logf("%s", loaded.error().Message());
      return out;
    }
    set = std::move(*loaded);
  }
  if (auto dressed = wear::Apply(art, gfx, *set, look.gear); !dressed) base::Logf("%s", dressed.error().Message());

  auto made = std::make_shared<skin>();
  made->source = look;
  made->combat = key.combat;
  made->animated = key.animated;
  decodeTiles tiles;
  const tileMaker maker = [&tiles](const actors::Frame& f) { return tiles(f); };
  // Combat wins when a key has both flags set.
  if (key.combat) {
    addClips(*made, art, key.tool, maker, look.gfx, look.colors, look.gear);
  } else if (key.inventory) {
    addInventoryPose(*made, art, maker);
  }
  // Must follow the clips: they keep their frames as cut, while the poses below are cropped.
  tiles.compact = true;
  const auto addList = [&](tileLists& into, size_t d, const std::vector<actors::Frame>& from) {
    for (const actors::Frame& f : from) into[d].push_back(tiles(f));
  };
  for (size_t d = 0; d < 8; ++d) {
    made->idle[d] = tiles(set->Idle[d]);
    // Loaders complete an idle-only set's walks with the standing pose; an
    // idle-only skin has no moving poses at all.
    if (!key.animated) continue;
    if (!key.combat) addList(made->sit, d, set->Sit[d]);
    addList(made->run, d, set->Run[d]);
    addList(made->walk, d, set->Walk[d]);
  }
  out.skin = std::move(made);
  // Read last, once every tile has been counted.
  out.bytes = tiles.bytes;
  return out;
}

}  // namespace world
