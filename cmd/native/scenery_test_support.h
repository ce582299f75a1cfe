// What the skill menu's tests share: a game record without a window on the
// scenery world of the world tests, the scenery built and packed as the
// atlas build does it.
#pragma once

#include <cmath>
#include <stdexcept>

#include "cmd/native/game.h"
#include "cmd/native/world_test_support.h"
#include "native/world/scenery_test_support.h"

namespace nativetest {

// The scenery world's cells, graphics and writers.
using namespace worldtest;

// A game record with no window on the scenery world, player on cell 320,
// the map drawn at scale 1 from the window's corner.
class sceneryRecord {
 public:
  sceneryRecord() : rt_(sceneryRuntime()) {
    writeSceneryArt(rt_.root());
    g.opt = parseOptions({});
    auto objects = interactive::Load(g.opt.cache);
    if (!objects) throw std::runtime_error(objects.error().Message());
    g.objects = std::move(*objects);
    auto m = maps::Load(g.opt.client, 10340);
    if (!m) throw std::runtime_error(m.error().Message());
    g.world = std::move(*m);
    g.pos = 320;
    g.state.Map = 10340;
    g.scale = 1;
    g.ui.z = 1;
    g.ui.y = 800;
    g.prev.Width = 1200;
    g.prev.Height = 900;
    build();
  }
  // The scenery build and the atlas packing of a repack.
  void build() {
    view::Batch b;
    missing = g.decor.addScenery(b, g.sprites, &*g.world, g.exits, g.objects, g.opt.client, g.opt.cache);
    if (auto r = b.Pack(); !r) throw std::runtime_error(r.error().Message());
    g.batch = std::move(b);
  }
  const sprite& at(int cell, int layer) const {
    for (const sprite& s : g.sprites) {
      if (s.Cell == cell && s.Layer == layer) return s;
    }
    throw std::runtime_error(base::Sprintf("no sprite on cell %d layer %d", cell, layer));
  }
  std::filesystem::path root() const { return rt_.root(); }

  game g;
  int missing = 0;

 private:
  runtimeFolder rt_;
};

// The pointer on the top-left pixel of what the sprite shows now.
inline window::Input pointerOn(const game& g, const sprite& s, base::Time now) {
  const view::TileRef t = g.objectFrame(s, now);
  window::Input in;
  in.X = int64_t(std::ceil(s.X * g.scale + g.x + t->X * s.ScaleX * g.scale));
  in.Y = int64_t(std::ceil(s.Y * g.scale + g.y + t->Y * s.ScaleY * g.scale));
  return in;
}

}  // namespace nativetest
