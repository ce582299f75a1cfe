// The records of actor art in the world loop: an actor's look, the decoded
// frames of a look as atlas tiles, one drawable actor of the frame, and the
// key and result of one decoding as the skin store keeps them. Plain values:
// a skin refers to tiles and never owns pixels of its own.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "internal/base/clock.h"
#include "native/actors/frame.h"
#include "native/view/batch.h"
#include "native/world/actor_zoom.h"

namespace vector {
class Movies;
}  // namespace vector

namespace world {

// The look of one actor, compared field by field and used as a map key.
struct appearance {
  // Graphic number of the body.
  int64_t gfx = 0;
  // Three 24-bit RGB colours of the body's colour masks; -1 for none.
  std::array<int64_t, 3> colors{-1, -1, -1};
  // Accessory item ids as the server sends them; the first is the weapon.
  std::array<int64_t, 5> gear{};

  friend auto operator<=>(const appearance&, const appearance&) = default;
};

// One tile list per direction 0 to 7.
using tileLists = std::array<std::vector<view::TileRef>, 8>;

// Turns one pose frame into a tile of the batch being built.
using tileMaker = std::function<view::TileRef(const actors::Frame&)>;

// The decoded frames of one appearance as tiles. Tiles may be shared by
// several lists and, within one atlas rebuild, by several skins.
struct skin {
  appearance source;
  // Decoded for a fight: battle clips present, no sit frames.
  bool combat = false;
  // Walk, run and sit frames present; false for idle-only looks.
  bool animated = false;
  // Named animations: "anim2" (the inventory pose), "emote<n>" and the
  // battle clips of combat skins.
  std::map<std::string, tileLists> clips;
  // Emote number to whether its last frame is held, per direction; an entry
  // also marks the emote as tried.
  std::map<int64_t, std::array<bool, 8>> hold;
  std::array<view::TileRef, 8> idle;
  tileLists sit;
  tileLists gather;
  tileLists walk;
  tileLists run;

  // A copy whose tiles live in target: copied from source's atlas when a
  // source batch is given, else added from the tiles' images. Each distinct
  // tile is copied once, and every reference to it points to that copy.
  skin repack(view::Batch& target, const view::Batch* source) const;
  // The tile of a plain pose at now: run, walk or idle, all actors in step.
  view::TileRef frame(int dir, bool moving, bool running, base::Time now) const;
};

// One drawable actor or follower of the frame.
struct figure {
  int cell = 0;
  // Actor id; a follower carries its leader's id.
  int64_t ID = 0;
  int dir = 0;
  appearance gfx;
  // Foot point on the screen.
  view::Point at;
  // The actor's scale percentages divided by 100.
  double sx = 1;
  double sy = 1;
  bool moving = false;
  bool running = false;
  std::string name;
};

// What one decoded skin is made for, compared field by field.
struct skinKey {
  appearance id;
  // A fight skin: battle clips for the tool, no sit frames.
  bool combat = false;
  bool animated = false;
  // The own look outside a fight: the inventory pose is added.
  bool inventory = false;
  // Battle animation number of the held tool (fight skins); 0 for none.
  int64_t tool = 0;

  friend auto operator<=>(const skinKey&, const skinKey&) = default;
};

// The result of one decoding and the entry of the skin store. The skin is
// shared read-only once made.
struct preparedSkin {
  skinKey key;
  // None when the art could not be loaded.
  std::shared_ptr<const world::skin> skin{};
  // Memory of the distinct images of the skin.
  int64_t bytes = 0;
};

// What the decoding reads of the client folder above actor zoom 1: the
// character movies, their cache made for the artwork folder it first
// serves (made again for another one), and the zoom. Shared by the decoding
// tasks of one skin store's holder; safe on any thread.
class movieArt {
 public:
  movieArt(std::filesystem::path client, std::shared_ptr<const ActorZoom> zoom)
      : client_(std::move(client)), zoom_(std::move(zoom)) {}

  int zoom() const { return zoom_ ? zoom_->Get() : 1; }
  // The movies of the client folder for the artwork folder art.
  std::shared_ptr<vector::Movies> movies(const std::filesystem::path& art);

 private:
  const std::filesystem::path client_;
  const std::shared_ptr<const ActorZoom> zoom_;
  std::mutex mu_;
  std::filesystem::path art_;
  std::shared_ptr<vector::Movies> movies_;
};

// Decodes one look into a skin from the artwork folder, or from the
// character movie of the client folder above actor zoom 1. Never fails: a
// look without art gives an entry without skin. Safe on any thread.
preparedSkin decodeSkin(const std::filesystem::path& art, movieArt& movies, const skinKey& key);

// Adds the inventory pose (clip "anim2", directions 1 and 5 only) to a
// skin; the skin stays without it when its art cannot be loaded.
void addInventoryPose(skin& s, const std::filesystem::path& art, const tileMaker& tile);

}  // namespace world
