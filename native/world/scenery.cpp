// The map's scenery in the atlas: every distinct ground and object frame of
// the scene loaded once through the scenery cache and staged as one tile,
// the scene sprites in drawing order, and the extra frames that make props,
// resources and wells move, within one pixel budget per build. Also the
// choice of the frame a scene sprite shows now.
#include <algorithm>
#include <map>
#include <tuple>

#include "native/world/animation_clock.h"
#include "native/world/scenery.h"
#include "native/world/scenery_frames.h"
#include "internal/base/log.h"
#include "internal/harvest/harvest.h"

namespace world {

namespace {

// Further missing pictures of a build are counted but not logged.
constexpr int loggedFailures = 4;
// In pixels, shared by the well, the resources and the props of one build in the order the scene
// first shows them.
constexpr int64_t animationBudget = 4'000'000;

// The % of C++ keeps the sign of a, so n is added before the second one: -1 and 3 give -1, then 2.
// n must be above 0.
int positiveMod(int64_t a, int64_t n) { return int(((a % n) + n) % n); }

}  // namespace

int sceneryArt::addScenery(view::Batch& b, std::vector<sprite>& sprites, const maps::Map* world,
                           const travel::Table& exits, const interactive::Catalog& objects,
                           const std::filesystem::path& client, const std::filesystem::path& art) {
  // Both hold tiles of the previous atlas. Resetting wells also forgets when the depletion flags
  // last changed.
  decorations.clear();
  wells = {};
  int64_t budget = animationBudget;
  // Made by the first build that needs it and kept, so decoded pictures outlive a map change; it
  // goes on using that build's folders.
  if (!frames) frames = std::make_unique<sceneryCache>(client, art, sceneryLimit);
  sprites.clear();
  if (!world) return 0;
  std::map<std::tuple<char, int, int>, view::TileRef> seen;
  int missing = 0;
  for (const scene::Sprite& s : scene::Build(*world)) {
    // All layers above the ground share one kind, so a picture used on several of them is staged
    // once.
    const char kind = s.Layer == 0 ? 'g' : 'o';
    const auto key = std::make_tuple(kind, s.ID, s.Frame);
    auto it = seen.find(key);
    if (it == seen.end()) {
      view::TileRef tile;
      auto frame = frames->load(std::string(1, kind), s.ID, s.Frame);
      if (frame) {
        tile = b.Add(actors::Picture(std::move(frame->Image)), frame->X, frame->Y);
      } else if (++missing <= loggedFailures) {
        base::LogLine(frame.error().Message());
      }
      // A failed picture is stored too, with an empty tile: ten sprites that share it cause one
      // load and add 1 to missing.
      it = seen.emplace(key, std::move(tile)).first;
      if (kind == 'o' && budget > 0) {
        if (s.ID == wellGraphic) {
          wells.load(b, budget, *frames);
        } else if (harvest::Resource(s.ID)) {
          addHarvest(b, s.ID, budget, art);
        } else {
          addProp(b, s.ID, budget, objects, art);
        }
      }
    }
    // Sprites without a picture are left out; the rest keep the scene's order.
    if (it->second) sprites.push_back(sprite{s, it->second});
  }
  // A map without exits still calls prefetch, whose empty request cancels the warming asked for by
  // the map before.
  static const travel::Exits none;
  auto here = exits.find(world->ID);
  frames->prefetch(world->ID, here == exits.end() ? none : here->second);
  return missing;
}

void sceneryArt::addProp(view::Batch& b, int gfx, int64_t& budget, const interactive::Catalog& objects,
                         const std::filesystem::path& art) {
  if (auto o = objects.Objects.find(gfx); o != objects.Objects.end() && o->second.Type == 1) return;
  auto timeline = sceneryTimeline(frames.get(), art, gfx);
  // Not fatal: without an entry in decorations, objectFrame falls back to the sprite's own tile.
  if (!timeline) {
    base::LogLine(timeline.error().Message());
    return;
  }
  if (timeline->empty()) return;
  const int64_t cost = distinctArea(*timeline);
  // A prop that is too dear spends nothing, so a cheaper one may still fit: with 1,000,000 left,
  // 1,500,000 is skipped and a later 600,000 is taken.
  if (budget < cost) return;
  budget -= cost;
  decorations[gfx] = packFrames(b, *timeline);
}

namespace {

// Props whose frame is chosen by their cell, once.
bool framedByCell(int id) { return id == 30 || id == 35 || id == 225 || id == 1636; }

}  // namespace

// Must agree with objectFrame: true only where that reaches its default case with more than one
// tile.
bool sceneryArt::loops(const sprite& s) const {
  if (s.Interactive && (s.ID == wellGraphic || harvest::Resource(s.ID))) return false;
  auto d = decorations.find(s.ID);
  return s.Layer != 0 && d != decorations.end() && d->second.size() > 1 && !framedByCell(s.ID);
}

view::TileRef sceneryArt::objectFrame(const sprite& s, const online::State& state, base::Time now) const {
  if (s.Interactive && s.ID == wellGraphic) {
    // An absent cell counts as not depleted.
    auto it = state.DepletedWells.find(s.Cell);
    return wells.frame(s, it != state.DepletedWells.end() && it->second, now);
  }
  if (s.Interactive && harvest::Resource(s.ID)) return harvestFrame(s, state, now);
  auto d = decorations.find(s.ID);
  if (s.Layer == 0 || d == decorations.end() || d->second.empty()) return s.tile;
  const std::vector<view::TileRef>& tiles = d->second;
  const int64_t n = int64_t(tiles.size());
  switch (s.ID) {
    // At most three tiles take part, fewer if the timeline is shorter: cell 100 shows tile 1 of
    // five, but tile 0 of two. The empty list was ruled out above, so the divisor is at least 1.
    case 30: return tiles[size_t(positiveMod(s.Cell, std::min<int64_t>(n, 3)))];
    case 35: return tiles[size_t(positiveMod(s.Cell, std::min<int64_t>(n, 4)))];
    case 225:
    case 1636: return tiles[size_t(positiveMod(s.Cell, n))];
    default: return tiles[loopFrame(now, tiles.size())];
  }
}

void sceneryArt::stopScenery() {
  // No cache exists before the first build.
  if (frames) frames->stop();
}

std::string sceneryMenu::approachLabel() const {
  // Matches rows(), which counts no approach row in this case.
  if (autoApproach) return "";
  return exit ? "Emprunter le passage" : "S’approcher";
}

}  // namespace world
