// What the scene drawing and the click handling ask of the actor skins, the
// combat animation and cues, the interactive scenery, the character panels
// and the HUD. Until those are in place each answers the way "nothing of
// that kind here" reads: no actor art, no shake, the sprite's own tile, no
// approach path, no targeting mode, nothing drawn.
#include "cmd/native/game.h"

view::TileRef game::actorTile(base::Time, const figure&) const { return nullptr; }

figure game::ownFigure(int, bool, bool) const {
  figure f;
  f.ID = state.Self;
  f.cell = pos;
  return f;
}

void game::drawFigure(base::Time, const figure&) {}

double game::shake(int64_t, base::Time) const { return 0; }

void game::drawDeaths(base::Time) {}

void game::drawCues(base::Time) {}

view::TileRef game::objectFrame(const sprite& s, base::Time) const { return s.tile; }

void game::openScenery() {}

std::pair<std::vector<int>, bool> game::approach(int, bool, int) { return {}; }

void game::warmGroup(const online::Actor&) {}

bool game::auctionNPC(const online::Actor&) const { return false; }

void game::drawResourceMarkers() {}

void game::overhead(int64_t, base::Time, double, double) {}

void game::drawItemFound(base::Time, double, double) {}

void game::tooltip(const std::vector<std::string>&, double, double) {}

void game::drawFightFlag(base::Time) {}

std::string game::targetMode(const online::Item&) const { return ""; }
