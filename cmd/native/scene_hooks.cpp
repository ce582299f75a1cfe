// What the scene drawing and the click handling ask of the character panels
// and the HUD. Until those are in place each answers the way "nothing of
// that kind here" reads: no auction seller, no targeting mode, nothing drawn.
#include "cmd/native/game.h"

bool game::auctionNPC(const online::Actor& a) const { return hud::auctionNPC(state, a); }

void game::drawResourceMarkers() {}

void game::overhead(int64_t, base::Time, double, double) {}

void game::drawItemFound(base::Time, double, double) {}

void game::drawFightFlag(base::Time) {}

std::string game::targetMode(const online::Item&) const { return ""; }
