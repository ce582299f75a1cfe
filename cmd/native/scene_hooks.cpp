// What the scene drawing and the click handling ask of the actor skins, the
// combat animation and cues, the interactive scenery, the character panels
// and the HUD. Until those are in place each answers the way "nothing of
// that kind here" reads: no actor art, no shake, the sprite's own tile, no
// approach path, no targeting mode, nothing drawn.
#include "cmd/native/game.h"

view::TileRef game::actorTile(base::Time now, const figure& f) const {
  auto it = skins.find(f.gfx);
  if (it == skins.end() || !it->second) return nullptr;
  return it->second->frame(f.dir, f.moving, f.running, now);
}

double game::shake(int64_t, base::Time) const { return 0; }

void game::drawDeaths(base::Time) {}

bool game::auctionNPC(const online::Actor&) const { return false; }

void game::drawResourceMarkers() {}

void game::overhead(int64_t, base::Time, double, double) {}

void game::drawItemFound(base::Time, double, double) {}

void game::drawFightFlag(base::Time) {}

std::string game::targetMode(const online::Item&) const { return ""; }
