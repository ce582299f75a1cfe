// What the scene drawing and the click handling ask of the character panels
// and the HUD: the auction seller, the fight flag and the aimed item's mode.
// The texts over the map are overhead_labels.cpp.
#include "cmd/native/game.h"

bool game::auctionNPC(const online::Actor& a) const { return hud::auctionNPC(state, a); }

void game::drawFightFlag(base::Time now) {
  const online::FightFlag& flag = state.combat().Flag;
  if (!scene.world || flag.At.IsZero() || flag.Cell < 0 || flag.Cell >= int64_t(scene.world->Cells.size())) return;
  const view::Point f = scene.feet(int(flag.Cell));
  fight.DrawFlag(batch, flag, f.X, f.Y, scene.scale, now);
}

std::string game::targetMode(const online::Item& item) const { return panels::TargetMode(item); }
