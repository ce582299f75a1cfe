/*
 * Works out which reveal overlays the frame's input allows, and marks gatherable resources on the
 * map. The three functions share no state: the cell list from resourceCells has the form
 * drawResourceMarkers takes, and depletion is looked up only at drawing time. The markers are
 * appended to the caller's batch in window pixels.
 */
#include "native/hud/reveal.h"

#include <algorithm>

#include "native/scene/scene.h"
#include "native/ui/palette.h"
#include "native/window/keys.h"

namespace hud {
namespace {

// The object type of gatherable resources in the interactive catalogue.
constexpr int64_t resourceType = 1;

struct markerColours {
  view::Colour fill, outline;
};
constexpr markerColours fresh{ui::palette::hud::freshFill, ui::palette::hud::freshOutline};
constexpr markerColours spent{ui::palette::hud::spentFill, ui::palette::hud::spentOutline};

}  // namespace

MapReveal revealFor(const window::Input& in, const RevealBlocks& blocks, int64_t resourceKey, int64_t monsterKey) {
  const bool enabled = !blocks.consumed && !blocks.typing && !blocks.menu && !blocks.searching && !blocks.fighting &&
                       !in.Keys.Has(window::key::Control) && !in.Keys.Has(window::key::Alt);
  return {enabled && in.Keys.Has(resourceKey), enabled && in.Keys.Has(monsterKey)};
}

std::vector<int> resourceCells(const std::vector<world::sprite>& sprites, const interactive::Catalog& objects) {
  std::vector<int> cells;
  for (const world::sprite& s : sprites) {
    // A sprite counts only if it is flagged interactive and its ID is in the catalogue as a
    // resource; unknown IDs are skipped.
    if (!s.Interactive) continue;
    auto o = objects.Objects.find(s.ID);
    if (o != objects.Objects.end() && o->second.Type == resourceType) cells.push_back(s.Cell);
  }
  // unique drops only neighbouring duplicates, so the sort must come first: 40, 12, 40 becomes 12,
  // 40, 40 and then 12, 40.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  return cells;
}

void drawResourceMarkers(view::Batch& b, const maps::Map& m, const std::vector<int>& cells,
                         const std::map<int64_t, bool>& depleted, const MapCamera& c) {
  for (int cell : cells) {
    // The sign is tested before the cast, which would turn a negative cell into a huge index.
    if (cell < 0 || size_t(cell) >= m.Cells.size()) continue;
    auto d = depleted.find(cell);
    // A cell without an entry, or with a false one, is drawn as fresh.
    const markerColours& k = d != depleted.end() && d->second ? spent : fresh;
    const auto corners = scene::Corners(m, cell);
    std::array<view::Point, 4> p;
    for (size_t i = 0; i < 4; ++i) p[i] = {corners[i].X * c.scale + c.x, corners[i].Y * c.scale + c.y};
    b.Fill(k.fill, p[0], p[1], p[2], p[3]);
    // The modulo joins the last corner back to the first, closing the outline.
    for (size_t i = 0; i < 4; ++i) b.Line(k.outline, p[i], p[(i + 1) % 4], 2);
  }
}

}  // namespace hud
