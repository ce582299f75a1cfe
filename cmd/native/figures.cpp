// The actors of the map as the world frame needs them: which figures are
// drawn this frame and what their art adds to the atlas. Actor looks and
// their decoded frames fill these in; until then no other actor is drawn
// and the own character shows as missing art.
#include "cmd/native/game.h"

bool game::needActors() const { return false; }

void game::figures(base::Time) { visible.clear(); }

void game::pinExplorationSkins(view::Batch&) {}

base::Result<> game::addActors(view::Batch&) { return {}; }

void game::pickActor(base::Time now, const window::Input& in) {
  const double px = double(in.X), py = double(in.Y);
  for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
    if (batch.Hit(actorTile(now, *it), px - it->at.X, py - it->at.Y, it->sx * scale, it->sy * scale)) {
      hover = it->cell;
      target = it->ID;
      if (fightFactsOf(state).active) {
        auto a = state.Actors.find(it->ID);
        if (a != state.Actors.end()) hover = int(a->second.Cell);
      }
      return;
    }
    // Pointing at the cell targets its actor even beside the drawn pixels.
    if (it->cell == hover && target == 0) target = it->ID;
  }
}

void game::timelineInput(int64_t fighter, bool click, base::Time now) {
  const auto& fighters = state.combat().Fighters;
  auto f = fighters.find(fighter);
  if (f == fighters.end() || f->second.Dead) return;
  auto a = state.Actors.find(fighter);
  const bool onBoard = a != state.Actors.end() && a->second.Cell == f->second.Cell && onMap(*world, int(a->second.Cell));
  if (onBoard) {
    hover = int(a->second.Cell);
    target = fighter;
  }
  if (!click) return;
  const fightFacts facts = fightFactsOf(state);
  if (onBoard && fight.Selected >= 0 && !facts.spectator && facts.turn == state.Self) {
    clickWorld(now);
  } else {
    ui.infos.Open(fighter);
  }
}
