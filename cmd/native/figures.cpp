// The actors of the map as the world frame needs them: which figures are
// drawn this frame and what their art adds to the atlas. Actor looks and
// their decoded frames fill these in; until then no other actor is drawn
// and the own character shows as missing art.
#include "cmd/native/game.h"

bool game::needActors() { return false; }

void game::figures(base::Time) { visible.clear(); }

void game::pinExplorationSkins(view::Batch&) {}

base::Result<> game::addActors(view::Batch&) { return {}; }

void game::pickActor(base::Time, const window::Input&) {
  for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
    if (it->cell == hover && target == 0) target = it->ID;
  }
}

void game::timelineInput(int64_t, bool, base::Time) {}
