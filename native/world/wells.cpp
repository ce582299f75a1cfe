// Harvest resources and wells: the depletion frames and the well animation
// packed at the scenery build, the frame each shows from the snapshot's
// depletion flags and the time of their last change, and the facing of a
// gathering actor.
#include <algorithm>

#include "native/world/animation_clock.h"
#include "native/world/scenery.h"
#include "native/world/scenery_frames.h"
#include "internal/base/log.h"
#include "internal/harvest/harvest.h"

namespace world {

namespace {

// The last of the 19 timeline frames is not packed: index 18 reuses the tile of frame 0. Depleting
// plays frames 1 to 9 and refilling 10 to 18, so wellEmpty and wellFull are the frames on which
// each run ends.
constexpr size_t wellTimeline = 19;
constexpr size_t wellPacked = 18;
constexpr int64_t wellEmpty = 9;
constexpr int64_t wellFull = 18;

int64_t area(const actors::Frame& f) { return int64_t(f.Image.Width()) * int64_t(f.Image.Height()); }

// Compares the address of the pixels, not their content: two frames are the same picture only when
// they share one buffer.
bool samePicture(const actors::Frame& a, const actors::Frame& b) {
  return a.Image.Base().Data() == b.Image.Base().Data();
}

}  // namespace

int64_t distinctArea(const std::vector<actors::Frame>& frames) {
  int64_t sum = 0;
  for (const actors::Frame* f : distinctFrames(frames)) sum += area(*f);
  return sum;
}

std::vector<view::TileRef> packFrames(view::Batch& b, const std::vector<actors::Frame>& frames) {
  std::vector<view::TileRef> out;
  out.reserve(frames.size());
  std::map<const uint8_t*, view::TileRef> packed;
  for (const actors::Frame& f : frames) {
    view::TileRef& t = packed[f.Image.Base().Data()];
    // The lookup creates an empty tile for a buffer not seen before, so each distinct buffer is
    // added to the batch once.
    if (!t) t = b.Add(f.Image, f.X, f.Y);
    out.push_back(t);
  }
  return out;
}

void sceneryArt::addHarvest(view::Batch& b, int gfx, int64_t& budget, const std::filesystem::path& art) {
  if (harvest::Fish(gfx)) return;
  auto timeline = sceneryTimeline(frames.get(), art, gfx);
  if (!timeline) {
    base::LogLine(timeline.error().Message());
    return;
  }
  std::vector<actors::Frame> kept = std::move(*timeline);
  if (kept.size() < 2) return;
  // The depletion ends on the first frame of its final still run.
  size_t end = kept.size();
  while (end > 1 && samePicture(kept[end - 1], kept[end - 2])) --end;
  // Pictures A B C C C are cut to A B C, since harvestFrame holds the last frame by itself.
  kept.resize(end);
  int64_t cost = distinctArea(kept);
  // When the whole run is too dear, only its final frame is kept, so a depleted resource still
  // looks depleted but changes at once. The budget is charged only for what is packed.
  if (budget < cost) {
    kept.erase(kept.begin(), kept.end() - 1);
    cost = area(kept.front());
    if (budget < cost) return;
  }
  budget -= cost;
  decorations[gfx] = packFrames(b, kept);
}

view::TileRef sceneryArt::harvestFrame(const sprite& s, const online::State& state, base::Time now) const {
  auto depleted = state.DepletedWells.find(s.Cell);
  if (depleted == state.DepletedWells.end() || !depleted->second) return s.tile;
  auto d = decorations.find(s.ID);
  // A depleted resource without packed frames gets no tile, not its full picture.
  if (d == decorations.end() || d->second.empty()) return nullptr;
  const std::vector<view::TileRef>& frames = d->second;
  const int64_t last = int64_t(frames.size()) - 1;
  auto changed = wells.changed.find(s.Cell);
  if (changed == wells.changed.end()) return frames.back();
  // Clamped to the last frame: with 5 frames, 7 frames after the change still shows index 4.
  return frames[size_t(std::min(framesSince(changed->second, now), last))];
}

void wellArt::load(view::Batch& b, int64_t& budget, sceneryCache& cache) {
  if (!frames.empty()) return;
  auto timeline = cache.timeline(wellGraphic);
  if (!timeline) {
    base::LogLine(timeline.error().Message());
    return;
  }
  // The fixed indices in frame() hold for a timeline of exactly this length, so another length
  // packs nothing and frame() falls back to the sprite's own tile.
  if (timeline->size() != wellTimeline) return;
  int64_t cost = 0;
  for (size_t k = 0; k < wellPacked; ++k) cost += area((*timeline)[k]);
  if (budget < cost) return;
  budget -= cost;
  for (size_t k = 0; k < wellPacked; ++k)
    frames.push_back(b.Add((*timeline)[k].Image, (*timeline)[k].X, (*timeline)[k].Y));
  frames.push_back(frames.front());
}

view::TileRef wellArt::frame(const sprite& s, bool depleted, base::Time now) const {
  if (frames.empty()) return s.tile;
  if (auto it = changed.find(s.Cell); it != changed.end()) {
    const int64_t a = framesSince(it->second, now);
    // With a from 0 to 8 this gives 1 to 9 or 10 to 18, so a run ends on the very frame the line
    // below then holds.
    if (a < wellEmpty) return frames[size_t((depleted ? 1 : 10) + a)];
  }
  return frames[size_t(depleted ? wellEmpty : wellFull)];
}

int gatherDirection(int width, const online::Actor& a) {
  if (a.GatherCell == a.Cell || width < 2) return int(a.Direction & 7);
  // Two neighbouring rows hold width + (width - 1) cells. Doubling the cell number makes each
  // single row one stride long and counts columns in half cells: at width 15, cell 15 gives 30, so
  // row 1 and column 1, half a cell right of cell 0.
  const int64_t stride = 2 * int64_t(width) - 1;
  const int64_t col = (2 * a.Cell) % stride, row = (2 * a.Cell) / stride;
  const int64_t gcol = (2 * a.GatherCell) % stride, grow = (2 * a.GatherCell) / stride;
  if (grow < row) return gcol < col ? 5 : 7;
  return col < gcol ? 1 : 3;
}

}  // namespace world
