// The HUD's host and art hooks over the program's records.
#include "cmd/native/hud_adapters.h"

#include "cmd/native/chat_line.h"
#include "cmd/native/fight_facts.h"
#include "cmd/native/hud_screen.h"
#include "cmd/native/overhead_labels.h"
#include "cmd/native/session_requests.h"
#include "cmd/native/shell_steps.h"
#include "native/hud/hud.h"
#include "native/hud/reveal.h"

// Joins the HUD to the program's records: it builds the frame the screens work over, carries their
// outcomes back, and forwards the atlas and scene hooks to the HUD's art, labels and banner. A
// frame takes the placement and the time at the call, so it has to be built after the input
// cascade has set the stage.
ui::Frame hudHostOf::screenFrame() {
  return ui::Frame{r_.owner.Raw(), r_.state, r_.batch, r_.cat, &r_.fonts, r_.ui.placement(), r_.clock->Now(), r_.owner};
}

void hudHostOf::apply(const ui::Outcome& out) {
  if (!out.Status.empty()) r_.message = out.Status;
  if (!out.Whisper.empty()) r_.chat.whisper(out.Whisper);
  // Closing comes before opening, so an outcome that closes "items" and opens "stats" ends on
  // "stats". A kind that is not the one showing is ignored.
  for (const std::string& kind : out.Close) {
    if (r_.ui.panel.Kind == kind) r_.ui.panel.Close();
  }
  // Kind holds a single window, so of several names the last one stands.
  for (const std::string& kind : out.Open) r_.ui.panel.Kind = kind;
}

online::AllRequests& hudHostOf::requests() { return requestSets(r_.session.get()); }

bool hudHostOf::online() const { return r_.session != nullptr; }

hud::ItemContext hudHostOf::itemContext() {
  const ui::Frame f = screenFrame();
  // Offline the serial reads 0; otherwise a change of session shows as a different number.
  return {.session = r_.session ? r_.sessionSerial : 0,
          .self = r_.state.Self,
          .inventoryOpen = r_.ui.panel.Kind == "items",
          .fighting = fightFactsOf(r_.state).active,
          .portailOpen = r_.state.Portail.Open,
          .npcActive = r_.npc.Wants(f).Any(),
          .loadingMap = r_.state.LoadingMap,
          .items = &r_.state.Items};
}

base::Result<> hudArtOf::fixedArt(view::Batch& b) { return addStaticHUD(h_, b); }

base::Result<> hudArtOf::frameArt(view::Batch& b) { return addHUD(h_, b); }

void hudSceneLayers::markers() { labels_.resourceMarkers(); }
bool hudSceneLayers::revealResources() const { return labels_.reveal.resources; }
view::TileRef hudSceneLayers::groundIcon(int64_t item) { return ui_.panel.ShortcutTile(item); }
void hudSceneLayers::tooltip(const std::string& text, double x, double y) {
  bannerTooltip(ui_, batch_, double(prev_.Width), {text}, x, y);
}
void hudSceneLayers::overhead(int64_t actor, base::Time now, double x, double y) { labels_.overhead(actor, now, x, y); }
void hudSceneLayers::itemFound(base::Time now, double x, double y) { labels_.itemFound(now, x, y); }
