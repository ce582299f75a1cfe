// The map's scenery in the atlas: every distinct ground and object frame of
// the scene loaded once through the scenery cache and staged as one tile,
// the scene sprites in drawing order, and the extra frames that make props,
// resources and wells move, within one pixel budget per build. Also the
// choice of the frame a scene sprite shows now.
#include <algorithm>
#include <map>
#include <tuple>

#include "native/world/animation_clock.h"
#include "cmd/native/game.h"
#include "cmd/native/scenery_frames.h"
#include "internal/base/log.h"
#include "internal/harvest/harvest.h"

using namespace world;  // until this file joins native/world

namespace {

constexpr int loggedFailures = 4;
constexpr int64_t animationBudget = 4'000'000;

int positiveMod(int64_t a, int64_t n) { return int(((a % n) + n) % n); }

}  // namespace

int game::addScenery(view::Batch& b) {
  decorations.clear();
  wells = {};
  int64_t budget = animationBudget;
  if (!sceneryFrames) sceneryFrames = std::make_unique<sceneryCache>(opt.client, opt.cache, sceneryLimit);
  sprites.clear();
  if (!world) return 0;
  std::map<std::tuple<char, int, int>, view::TileRef> seen;
  int missing = 0;
  for (const scene::Sprite& s : scene::Build(*world)) {
    const char kind = s.Layer == 0 ? 'g' : 'o';
    const auto key = std::make_tuple(kind, s.ID, s.Frame);
    auto it = seen.find(key);
    if (it == seen.end()) {
      view::TileRef tile;
      auto frame = sceneryFrames->load(std::string(1, kind), s.ID, s.Frame);
      if (frame) {
        tile = b.Add(actors::Picture(std::move(frame->Image)), frame->X, frame->Y);
      } else if (++missing <= loggedFailures) {
        base::LogLine(frame.error().Message());
      }
      it = seen.emplace(key, std::move(tile)).first;
      if (kind == 'o' && budget > 0) {
        if (s.ID == wellGraphic) {
          wells.load(b, budget, *sceneryFrames);
        } else if (harvest::Resource(s.ID)) {
          addHarvest(b, s.ID, budget);
        } else {
          addProp(b, s.ID, budget);
        }
      }
    }
    if (it->second) sprites.push_back(sprite{s, it->second});
  }
  static const travel::Exits none;
  auto here = exits.find(world->ID);
  sceneryFrames->prefetch(world->ID, here == exits.end() ? none : here->second);
  return missing;
}

void game::addProp(view::Batch& b, int gfx, int64_t& budget) {
  if (auto o = objects.Objects.find(gfx); o != objects.Objects.end() && o->second.Type == 1) return;
  auto frames = sceneryTimeline(sceneryFrames.get(), opt.cache, gfx);
  if (!frames) {
    base::LogLine(frames.error().Message());
    return;
  }
  if (frames->empty()) return;
  const int64_t cost = distinctArea(*frames);
  if (budget < cost) return;
  budget -= cost;
  decorations[gfx] = packFrames(b, *frames);
}

view::TileRef game::objectFrame(const sprite& s, base::Time now) const {
  if (s.Interactive && s.ID == wellGraphic) {
    auto it = state.DepletedWells.find(s.Cell);
    return wells.frame(s, it != state.DepletedWells.end() && it->second, now);
  }
  if (s.Interactive && harvest::Resource(s.ID)) return harvestFrame(s, now);
  auto d = decorations.find(s.ID);
  if (s.Layer == 0 || d == decorations.end() || d->second.empty()) return s.tile;
  const std::vector<view::TileRef>& tiles = d->second;
  const int64_t n = int64_t(tiles.size());
  switch (s.ID) {
    case 30: return tiles[size_t(positiveMod(s.Cell, std::min<int64_t>(n, 3)))];
    case 35: return tiles[size_t(positiveMod(s.Cell, std::min<int64_t>(n, 4)))];
    case 225:
    case 1636: return tiles[size_t(positiveMod(s.Cell, n))];
    default: return tiles[loopFrame(now, tiles.size())];
  }
}

void game::stopScenery() {
  if (sceneryFrames) sceneryFrames->stop();
}
