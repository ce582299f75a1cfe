// The windows of the world screen outside the HUD's input cascade, drawn
// once a frame after the HUD: at most one of the exclusive windows (actor
// menu, travel window, world map, contacts, NPC layer) by a fixed
// priority, else the fight screen with its companions. Each window reads
// the part of the input the frame's owner leaves it.
#include "cmd/native/open_windows.h"

#include <utility>

#include "cmd/native/actor_popup.h"
#include "cmd/native/cast_preview.h"
#include "cmd/native/chat_line.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/skill_menu.h"
#include "native/emote/emote.h"
#include "native/hud/hud.h"
#include "native/world/fight_facts.h"

namespace {

constexpr int64_t effectInvitation = 696;

// Asks a window what it wants of the input and runs its frame; false when
// it is not up.
template <class Screen, class Requests>
bool frameOf(openWindows& w, Screen& s, ui::Frame& f, Requests& r) {
  const ui::Want want = s.Wants(f);
  if (!want.Any()) return false;
  w.owner.Take(&s, want);
  w.host.apply(s.Frame(f, r));
  return true;
}

}  // namespace

void drawWindows(openWindows& w, clickDispatch& clicks, bool panelOrPopup) {
  online::AllRequests& r = w.host.requests();
  const bool live = w.host.online();
  ui::Frame f = w.host.screenFrame();
  hud::Banner& ui = w.ui;
  sceneryFrame(w.host, w.scenery, clicks, *w.clock);
  if (w.actorMenu.actor != 0) {
    w.actorMenu.draw(w.batch, w.state, w.objects, ui.z, ui.y, w.owner.Raw());
    return;
  }
  w.atlasMap.TravelOpen(w.state);
  // The map's text reaches the status line also when it closed at a rebuild.
  if (!w.atlasMap.Message.empty()) w.message = std::exchange(w.atlasMap.Message, {});
  worldmap::Requests travel{r, r, live};
  if (frameOf(w, w.atlasMap, f, travel)) return;
  social::Requests contacts{r, r, live};
  if (frameOf(w, w.social, f, contacts)) return;
  // The chat-item viewer holds the input over the NPC windows.
  if (ui.panel.Kind == "chatItem") w.owner.Take(&ui.panel, ui::Everything);
  npcui::Requests windows{r, r, r, r, r, r, r, r, r, r};
  if (frameOf(w, w.npc, f, windows)) return;

  const world::fightFacts ff = world::fightFactsOf(w.state);
  const ui::Stage at = ui.placement();
  const bool panelOpen = !ui.panel.Kind.empty();
  if (!panelOrPopup && !panelOpen && !w.popup.Open && !ui.typing && !w.fight.ConfirmingLeave() && ui.infos.ID != 0) {
    if (auto it = w.state.combat().Fighters.find(ui.infos.ID); it != w.state.combat().Fighters.end()) {
      auto [name, level] = fightui::FighterIdentity(w.cat, it->second);
      ui.panel.DrawPlayerInfos(ui.infos, w.batch, ui.buffs, name, level, at, w.owner.For(&ui.infos), it->second);
    }
  }
  // An open panel or popup, the chat prompt, a banner layer that took the
  // keys or the circle menu hold the input over the fight screen.
  if (panelOrPopup || panelOpen || w.popup.Open || ui.typing || holdsKeys(w.owner, &ui) || ui.circle.menu) {
    w.owner.Take(&ui, ui::Everything);
  }
  w.fight.CustomEndTurn = w.bindings.codes[menus::bindEndTurn] != 0 ? w.bindings.name(menus::bindEndTurn) : "";
  w.owner.Take(&w.fight, w.fight.Wants(f));
  // Offline the fight screen draws and keeps its record, and sends nothing.
  fightui::Requests fights{r, r, live};
  w.host.apply(w.fight.Frame(f, fights));
  castPreview(w.host, w.castForecast, w.fightServer, w.fight, w.hover);
  if (w.target != 0 && ff.started && w.fight.Selected < 0) w.fight.DrawFighter(w.batch, w.cat, w.target, at, w.state);
}

void drawChatItem(openWindows& w) {
  if (w.ui.panel.Kind != "chatItem") return;
  online::AllRequests& sets = w.host.requests();
  panels::Requests r{sets, sets, sets};
  ui::Frame f = w.host.screenFrame();
  w.owner.Take(&w.ui.panel, w.ui.panel.Wants(f));
  w.host.apply(w.ui.panel.Frame(f, r));
}

bool tradeOpened(openWindows& w, const online::NPC& before) {
  const online::NPC& now = w.state.npc();
  // The checks are exclusive, in this order: a market that opens does not
  // also reset the co-op.
  bool opened = false;
  if (now.Auction.Open && (!before.Auction.Open || before.Auction.Actor != now.Auction.Actor ||
                           before.Auction.Selling != now.Auction.Selling)) {
    w.npc.ResetAuction();
    opened = true;
  } else if ((now.Coop.Invite && (!before.Coop.Invite || before.Coop.Peer != now.Coop.Peer ||
                                  before.Coop.Incoming != now.Coop.Incoming)) ||
             (now.Coop.Open &&
              (!before.Coop.Open || before.Coop.Peer != now.Coop.Peer || before.Coop.Skill != now.Coop.Skill))) {
    w.npc.ResetCoop();
    opened = true;
  } else if (now.CrafterList.Open && !before.CrafterList.Open) {
    w.npc.ResetRegistry();
    opened = true;
  } else if (now.Craft.Open && !before.Craft.Open) {
    w.npc.ResetWorkshop();
    opened = true;
  }
  if (opened) w.ui.typing = false;
  if (!opened && !(playerTrade(now) && !playerTrade(before))) return false;

  w.station.reset();
  w.ui.panel.Close();
  w.popup.Open = false;
  w.ui.quantity = {};
  w.atlasMap.Open = false;
  w.social.close();
  w.actorMenu.actor = 0;
  w.scenery = {};
  w.aim = {};
  if (now.Incoming || (now.Coop.Invite && now.Coop.Incoming)) w.audio.Play(effectInvitation);
  return true;
}
