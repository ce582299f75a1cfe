// What the scene drawing and the click handling ask of the character panels
// and the HUD. Until those are in place each answers the way "nothing of
// that kind here" reads: no auction seller, nothing drawn. The aimed item's
// mode comes from the panels.
#include "cmd/native/game.h"

bool game::auctionNPC(const online::Actor& a) const { return hud::auctionNPC(state, a); }

void game::drawResourceMarkers() {}

void game::overhead(int64_t, base::Time, double, double) {}

void game::drawItemFound(base::Time, double, double) {}

void game::drawFightFlag(base::Time now) {
  const online::FightFlag& flag = state.combat().Flag;
  if (!world || flag.At.IsZero() || flag.Cell < 0 || flag.Cell >= int64_t(world->Cells.size())) return;
  const view::Point f = feet(int(flag.Cell));
  fight.DrawFlag(batch, flag, f.X, f.Y, scale, now);
}

std::string game::targetMode(const online::Item& item) const { return panels::TargetMode(item); }
