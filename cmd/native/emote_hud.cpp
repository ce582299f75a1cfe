/*
 * Runs one frame of the emote popup, first copying the session's and the fight's state into it, so
 * that it holds no stale facts.
 */
#include "cmd/native/hud_steps.h"

ui::Outcome emoteFrame(game& g, ui::Frame& f, emote::Requests& r) {
  emote::Popup& p = g.ui.popup;
  const bool fighting = fightFactsOf(g.state).active;
  auto self = g.state.Actors.find(g.state.Self);
  const bool placed = self != g.state.Actors.end();
  // Without a session, an own actor or peace there is no direction, hence -1.
  p.Facing = g.session && placed && !fighting ? self->second.Direction : -1;
  p.Learned = g.state.Emotes;
  p.Disabled = !g.session || g.state.Moving || fighting;
  return p.Frame(f, r,
                 {.lift = g.ui.chat.extra(),
                  .fighting = fighting,
                  .panelOpen = !g.ui.panel.Kind.empty(),
                  .autoHide = g.menu.general.AutoHideSmileys,
                  .sitOnly = g.state.Portail.Open});
}
