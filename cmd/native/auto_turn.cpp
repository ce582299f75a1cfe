// Two fight comforts: the own turn ends by itself when the option asks for
// it and the fighter has had nothing left to do for 1.5 seconds, and the
// server's forecast of the selected spell on the hovered cell shows as a
// tooltip.
#include <chrono>

#include "cmd/native/game.h"

namespace {

constexpr base::Duration autoTurnWait = std::chrono::milliseconds(1500);

}  // namespace

void game::autoEndTurn(base::Time now) {
  const fightFacts f = fightFactsOf(state);
  const bool waiting = menu.general.AutoEndTurn && fightServer && !state.Moving && route.empty() &&
                       !fight.ConfirmingLeave() && turn.done != f.ownTurn && turnExhausted(state);
  if (!waiting) {
    turn.since = {};
    return;
  }
  if (turn.since.IsZero()) {
    turn.since = now;
    return;
  }
  if (now.Sub(turn.since) < autoTurnWait) return;
  turn.since = {};
  // Recorded before sending, so that a failed send is not repeated this turn.
  turn.done = f.ownTurn;
  if (auto r = fightServer->EndTurn(); !r) {
    message = r.error().Message();
    return;
  }
  fight.Selected = -1;
  message = "Plus aucune action possible : tour passé automatiquement.";
}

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
