// The HUD shell's emote popup frame, the character window's input, the top
// controls and the forwards to the shared popups, at the interface scale.
#include "cmd/native/shell_steps.h"

#include "cmd/native/fight_facts.h"
#include "native/emote/emote.h"
#include "native/hud/hud.h"
#include "native/hud/top_controls.h"
#include "native/menus/feedback_buttons.h"
#include "native/ui/popups.h"

ui::Outcome emoteFrame(emote::Popup& popup, const hud::Banner& banner, ui::Frame& f, emote::Requests& r, bool online,
                       bool autoHide) {
  const online::State& s = f.State;
  const bool fighting = fightFactsOf(s).active;
  auto self = s.Actors.find(s.Self);
  const bool placed = self != s.Actors.end();
  popup.Facing = online && placed && !fighting ? self->second.Direction : -1;
  popup.Learned = s.Emotes;
  popup.Disabled = !online || s.Moving || fighting;
  return popup.Frame(f, r,
                     {.lift = banner.chat.extra(),
                      .fighting = fighting,
                      .panelOpen = !banner.panel.Kind.empty(),
                      .autoHide = autoHide,
                      .sitOnly = s.Portail.Open});
}

void bannerTooltip(const hud::Banner& banner, view::Batch& b, double width, const std::vector<std::string>& lines,
                   double px, double py) {
  ui::tooltip(b, banner.z, width, lines, px, py);
}

window::Input panelInput(const hud::Banner& banner, const ui::Capture& owner, double o) {
  window::Input in = owner.Raw();
  // A click on the banner (the tab that just opened the window, say) is not
  // a click outside it, but for the chat-item overlay's.
  if (o >= 0 && !banner.panel.ItemOverlayOpen()) in.Clicked = false;
  return in;
}

void drawTopControls(const hud::TopControls& top, view::Batch& b, const ui::Capture& owner, bool inGame,
                     bool menuHolds) {
  const window::Input& in = owner.Raw();
  const int hovered = hud::TopControlAt(in, inGame, menuHolds);
  top.DrawStrip(b, in, inGame);
  if (inGame) menus::drawFeedbackButtons(b, top.up, top.down, hovered, in);
  top.DrawButtons(b, hovered, in, false);
}
