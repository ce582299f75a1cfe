// The windows of the world screen outside the HUD's input cascade, drawn
// once a frame after the HUD: at most one of the exclusive windows (actor
// menu, travel window, world map, contacts, NPC layer) by a fixed
// priority, else the fight screen with its companions. Each window reads
// the part of the input the frame's owner leaves it.
#include <utility>

#include "cmd/native/cast_preview.h"
#include "cmd/native/chat_line.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/session_requests.h"
#include "cmd/native/skill_menu.h"
#include "cmd/native/world_screen.h"

namespace {

constexpr int64_t effectInvitation = 696;

// Asks a window what it wants of the input and runs its frame; false when
// it is not up.
template <class Screen, class Requests>
bool frameOf(game& g, Screen& s, ui::Frame& f, Requests& r) {
  const ui::Want w = s.Wants(f);
  if (!w.Any()) return false;
  g.owner.Take(&s, w);
  g.apply(s.Frame(f, r));
  return true;
}

}  // namespace

ui::Frame game::screenFrame() {
  return ui::Frame{owner.Raw(), state, batch, cat, &fonts, ui.placement(), clock->Now(), owner};
}

hud::ItemContext game::itemContext() {
  const ui::Frame f = screenFrame();
  return {.session = session ? sessionSerial : 0,
          .self = state.Self,
          .inventoryOpen = ui.panel.Kind == "items",
          .fighting = fightFactsOf(state).active,
          .portailOpen = state.Portail.Open,
          .npcActive = npc.Wants(f).Any(),
          .loadingMap = state.LoadingMap,
          .items = &state.Items};
}

void game::apply(const ui::Outcome& out) {
  if (!out.Status.empty()) message = out.Status;
  if (!out.Whisper.empty()) chat.whisper(out.Whisper);
  for (const std::string& kind : out.Close) {
    if (ui.panel.Kind == kind) ui.panel.Close();
  }
  for (const std::string& kind : out.Open) ui.panel.Kind = kind;
}

void game::drawWindows(bool panelOrPopup) {
  online::AllRequests& r = requestSets(session.get());
  const bool live = session != nullptr;
  ui::Frame f = screenFrame();
  sceneryFrame(host, scenery, scene, clicks, *clock);
  if (actorMenu.actor != 0) {
    actorMenu.draw(batch, state, scene.objects, ui.z, ui.y, owner.Raw());
    return;
  }
  atlasMap.TravelOpen(state);
  // The map's text reaches the status line also when it closed at a rebuild.
  if (!atlasMap.Message.empty()) message = std::exchange(atlasMap.Message, {});
  worldmap::Requests travel{r, r, live};
  if (frameOf(*this, atlasMap, f, travel)) return;
  social::Requests contacts{r, r, live};
  if (frameOf(*this, social, f, contacts)) return;
  // The chat-item viewer holds the input over the NPC windows.
  if (ui.panel.Kind == "chatItem") owner.Take(&ui.panel, ui::Everything);
  npcui::Requests windows{r, r, r, r, r, r, r, r, r, r};
  if (frameOf(*this, npc, f, windows)) return;

  const fightFacts ff = fightFactsOf(state);
  const ui::Stage at = ui.placement();
  const bool panelOpen = !ui.panel.Kind.empty();
  if (!panelOrPopup && !panelOpen && !ui.popup.Open && !ui.typing && !fight.ConfirmingLeave() && ui.infos.ID != 0) {
    if (auto it = state.combat().Fighters.find(ui.infos.ID); it != state.combat().Fighters.end()) {
      auto [name, level] = fightui::FighterIdentity(cat, it->second);
      ui.panel.DrawPlayerInfos(ui.infos, batch, ui.buffs, name, level, at, owner.For(&ui.infos), it->second);
    }
  }
  // An open panel or popup, the chat prompt, a banner layer that took the
  // keys or the circle menu hold the input over the fight screen.
  if (panelOrPopup || panelOpen || ui.popup.Open || ui.typing || holdsKeys(owner, &ui) || ui.circle.menu) {
    owner.Take(&ui, ui::Everything);
  }
  fight.CustomEndTurn = bindings.codes[menus::bindEndTurn] != 0 ? bindings.name(menus::bindEndTurn) : "";
  owner.Take(&fight, fight.Wants(f));
  // Offline the fight screen draws and keeps its record, and sends nothing.
  fightui::Requests fights{r, r, live};
  apply(fight.Frame(f, fights));
  castPreview(host, castForecast, fightServer, fight, scene.hover);
  if (target != 0 && ff.started && fight.Selected < 0) fight.DrawFighter(batch, cat, target, at, state);
}

void game::drawChatItem() {
  if (ui.panel.Kind != "chatItem") return;
  online::AllRequests& sets = requestSets(session.get());
  panels::Requests r{sets, sets, sets};
  ui::Frame f = screenFrame();
  owner.Take(&ui.panel, ui.panel.Wants(f));
  apply(ui.panel.Frame(f, r));
}

bool game::tradeOpened(const online::NPC& before) {
  const online::NPC& now = state.npc();
  // The checks are exclusive, in this order: a market that opens does not
  // also reset the co-op.
  bool opened = false;
  if (now.Auction.Open && (!before.Auction.Open || before.Auction.Actor != now.Auction.Actor ||
                           before.Auction.Selling != now.Auction.Selling)) {
    npc.ResetAuction();
    opened = true;
  } else if ((now.Coop.Invite && (!before.Coop.Invite || before.Coop.Peer != now.Coop.Peer ||
                                  before.Coop.Incoming != now.Coop.Incoming)) ||
             (now.Coop.Open &&
              (!before.Coop.Open || before.Coop.Peer != now.Coop.Peer || before.Coop.Skill != now.Coop.Skill))) {
    npc.ResetCoop();
    opened = true;
  } else if (now.CrafterList.Open && !before.CrafterList.Open) {
    npc.ResetRegistry();
    opened = true;
  } else if (now.Craft.Open && !before.Craft.Open) {
    npc.ResetWorkshop();
    opened = true;
  }
  if (opened) ui.typing = false;
  if (!opened && !(playerTrade(now) && !playerTrade(before))) return false;

  scene.station.reset();
  ui.panel.Close();
  ui.popup.Open = false;
  ui.quantity = {};
  atlasMap.Open = false;
  social.close();
  actorMenu.actor = 0;
  scenery = {};
  aim = {};
  if (now.Incoming || (now.Coop.Invite && now.Coop.Incoming)) play(effectInvitation);
  return true;
}
