// The server's forecast of the selected spell on the hovered cell, shown as
// a tooltip in the own turn.
#include "cmd/native/game.h"

void game::castPreview() {
  const fightFacts f = fightFactsOf(state);
  if (fight.Selected < 0 || !fightServer || !f.started || f.spectator || f.turn != state.Self ||
      hover < 0) {
    return;
  }
  if (auto r = fightServer->RequestCastPreview(fight.Selected, hover); !r) {
    message = r.error().Message();
    return;
  }
  auto hits = fightServer->PreviewFor(state, fight.Selected, hover);
  if (!hits) return;
  fight.DrawPreview(batch, cat, *hits, ui.x, ui.y, ui.z, prev, state.combat());
}
