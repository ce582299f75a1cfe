// Stand-ins until the combat animation and cues fill them: fight skins get
// no battle clips, a figure shows its plain pose, nothing shakes.
#include "cmd/native/combat_hooks.h"

#include "cmd/native/game.h"

void addClips(skin&, const std::filesystem::path&, int64_t, const tileMaker&, int64_t, const std::array<int64_t, 3>&,
              const std::array<int64_t, 5>&) {}

view::TileRef actorTile(const game& g, base::Time now, const figure& f) {
  auto it = g.skins.find(f.gfx);
  if (it == g.skins.end() || !it->second) return nullptr;
  return it->second->frame(f.dir, f.moving, f.running, now);
}

double figureShake(const game&, int64_t, base::Time) { return 0; }
