// A skin's tiles moved into a new batch, and the frame clock of plain poses.
#include <unordered_map>

#include "native/world/animation_clock.h"
#include "native/world/skins.h"

namespace world {

namespace {

// Copies each distinct tile once per repack, so tiles shared by several
// lists stay shared in the copy.
class tileCopier {
 public:
  tileCopier(view::Batch& target, const view::Batch* source) : target_(target), source_(source) {}

  // A null tile stays null. The map is keyed by the address of the old tile, so the old tiles must
  // stay alive while the copier is in use.
  view::TileRef operator()(const view::TileRef& t) {
    if (!t) return nullptr;
    auto [it, fresh] = done_.try_emplace(t.get());
    if (!fresh) return it->second;
    if (source_) {
      it->second = target_.CopyTile(*source_, *t);
    } else {
      // Without a source batch the tile is added anew from its own image and position. Add is not
      // given the zoom, so it is set afterwards.
      it->second = target_.Add(t->Image, t->X, t->Y);
      it->second->Zoom = t->Zoom;
    }
    return it->second;
  }

  tileLists lists(const tileLists& from) {
    tileLists out;
    for (size_t d = 0; d < 8; ++d) {
      out[d].reserve(from[d].size());
      for (const view::TileRef& t : from[d]) out[d].push_back((*this)(t));
    }
    return out;
  }

 private:
  view::Batch& target_;
  const view::Batch* source_;
  std::unordered_map<const view::Tile*, view::TileRef> done_;
};

}  // namespace

skin skin::repack(view::Batch& target, const view::Batch* from) const {
  // One copier serves every list, so a tile used by both idle and walk is copied once and stays
  // shared.
  tileCopier copy(target, from);
  skin out;
  out.source = this->source;
  out.combat = combat;
  out.animated = animated;
  out.hold = hold;
  for (size_t d = 0; d < 8; ++d) out.idle[d] = copy(idle[d]);
  out.sit = copy.lists(sit);
  out.gather = copy.lists(gather);
  out.walk = copy.lists(walk);
  out.run = copy.lists(run);
  for (const auto& [name, lists] : clips) out.clips.emplace(name, copy.lists(lists));
  return out;
}

view::TileRef skin::frame(int dir, bool moving, bool running, base::Time now) const {
  // The mask wraps any direction into 0 to 7: 8 becomes 0 and -1 becomes 7.
  const size_t d = size_t(dir & 7);
  const auto pick = [&](const std::vector<view::TileRef>& l) { return l[loopFrame(now, l.size())]; };
  // Empty lists are passed over, so pick always has a tile to index. A runner without run tiles
  // walks if moving is also set, and otherwise shows the idle tile.
  if (running && !run[d].empty()) return pick(run[d]);
  if (moving && !walk[d].empty()) return pick(walk[d]);
  return idle[d];
}

}  // namespace world
