// The HUD's side of the world frame: its art in each atlas rebuild, and its
// drawing with the windows that sit on it, in their fixed order. The input
// cascade is hud_input.cpp.
#include "cmd/native/hud_screen.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "cmd/native/actor_popup.h"
#include "cmd/native/banner_circle.h"
#include "cmd/native/chat_line.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/item_dialogs.h"
#include "cmd/native/npc_links.h"
#include "cmd/native/options.h"
#include "cmd/native/overhead_labels.h"
#include "cmd/native/party_column.h"
#include "cmd/native/quick_bar_game.h"
#include "cmd/native/shell_steps.h"
#include "cmd/native/world_camera.h"
#include "internal/base/log.h"
#include "native/hud/aim_tip.h"
#include "native/hud/chat_prompt.h"
#include "native/hud/layout.h"
#include "native/online/session.h"
#include "native/world/fight_facts.h"

// Puts the HUD's art into the atlas batch and draws the HUD over the world each frame.
// addStaticHUD prepares art that needs no game state; addHUD prepares the art that does and binds
// the character panel's hooks. Those hooks capture the screen record by reference, so it must
// outlive them. drawHUD goes from the banner through the emote popup and labels to the character
// window and aim tip, handing screen outcomes to the host as it goes. partyScreen sums up the same
// state for the party list.
base::Result<> addStaticHUD(hudScreen& h, view::Batch& b) {
  hudShell& ui = h.ui;
  const std::string& cache = h.opt.cache;
  ui.top.Prepare(b, cache);
  ui.party.Prepare(b, cache);
  h.fight.Skins = &ui.top.kit;
  h.fight.Rules = &h.fightRules;
  h.menu.skins = &ui.top.kit;
  TRY(ui.PrepareStatic(b, cache));
  TRY(ui.popup.Prepare(b, cache));
  ui.circle.prepareClock(b, cache);
  TRY(ui.panel.PrepareStatic(b, cache, h.cat));
  TRY(h.fight.PrepareStatic(b, cache));
  return h.npc.PrepareStatic(b, cache);
}

base::Result<> addHUD(hudScreen& h, view::Batch& b) {
  hudShell& ui = h.ui;
  const std::string& cache = h.opt.cache;
  ui.party.prepareFaces(b, cache, h.state, h.looks);
  int64_t gfx = 0;
  // Until the own actor is in the state gfx stays 0, and the dynamic art is still prepared with
  // it.
  if (auto it = h.state.Actors.find(h.state.Self); it != h.state.Actors.end()) gfx = it->second.GFX;
  ui.PrepareDynamic(b, cache, gfx, h.looks.selfSkin(h.state).colors, h.state);
  // Fighter art that cannot be made is left out; it never fails a build.
  (void)h.fight.PrepareFighters(b, cache, h.state);
  online::AllRequests& sets = h.host.requests();
  // One request object serves all three interfaces. The assignment frees the former record, to
  // which Session may still point, so Session must be set again right after it.
  h.panelRequests = std::make_unique<panels::Requests>(panels::Requests{sets, sets, sets});
  ui.panel.Session = h.host.online() ? h.panelRequests.get() : nullptr;
  ui.panel.GroundAt = [&h](double px, double py) { return h.camera.groundDropAt(h.world, px, py, h.ui.y, h.state); };
  ui.panel.ChooseBoost = [&h](int64_t stat, int64_t limit) { chooseBoost(h, stat, limit); };
  h.chat.installHooks();
  ui.panel.AskItemQuantity = [&h](const online::Item& item, std::function<void(int64_t)> done) {
    h.dialogs.askQuantity(item, std::move(done));
  };
  ui.panel.AskItemConfirmation = [&h](const online::Item& item, const std::string& text, std::function<void()> yes) {
    h.dialogs.askConfirmation(item, text, std::move(yes));
  };
  ui.panel.ShortcutAt = [&h](double px, double py, bool spell) { return panelShortcutAt(h.quickBar, px, py, spell); };
  ui.panel.ChooseQuantity = [&h](const online::Item& item, int64_t slot) {
    chooseQuickQuantity(h.quickBar, item, slot);
  };
  // The compass's and the world map's art are the extraction's: without
  // them the build ends.
  TRY(h.social.Prepare(b, cache));
  if (auto r = h.atlasMap.PrepareCompass(b, cache); !r) {
    return base::FailWrap("banner compass (rerun the extraction)", r.error());
  }
  TRY(h.atlasMap.Prepare(b, cache, h.cat, h.state));
  (void)h.atlasMap.PrepareMiniMap(b, cache, h.state);
  ui.panel.MarkQuest = [&h](int64_t map, int64_t x, int64_t y) { h.atlasMap.MarkQuest(map, x, y); };
  TRY(ui.panel.PrepareCharacter(b, cache, h.state));
  // The NPC windows hand items to the recipe panel's hook, set by the chat.
  h.npc.InsertRecipe = [&h](const std::vector<online::Item>& items) {
    // The panel's hook is looked up when the items are handed over, not when this one is bound:
    // one set later is used, and an empty one does nothing.
    if (h.ui.panel.InsertRecipe) h.ui.panel.InsertRecipe(items);
  };
  bindNPCWindows(h.npc, h.npcRecipes, ui.panel, h.atlasMap);
  return h.npc.PrepareDynamic(b, cache, h.cat, h.state);
}

// Asks through the quantity popup how many points to put into stat. The call itself sends nothing;
// the request goes out from the popup's answer.
void chooseBoost(hudScreen& h, int64_t stat, int64_t limit) {
  h.prev.Clicked = false;
  const hud::Units at = hud::UnitsOf(h.ui.placement(), double(h.prev.X), double(h.prev.Y));
  // stat and limit are copied into the callback because it can run after this call has returned.
  h.ui.quantity.Ask(limit,
                    [&h, stat, limit](int64_t n) {
                      const ui::Frame f = h.host.screenFrame();
                      // The game may have moved on while the popup stood open, so the conditions
                      // are tested at the answer, over a new frame, and a stale answer is dropped
                      // silently.
                      if (!h.session || h.ui.panel.Kind != "stats" || world::fightFactsOf(h.state).started ||
                          h.npc.Wants(f).Any() || h.state.Portail.Open || n < 1) {
                        return;
                      }
                      // Boost is read again as well. With a limit of 10 and 4 points left, an
                      // answer of 5 is refused whole, not cut down to 4.
                      if (std::min(h.state.Boost, limit) < n) return;
                      if (auto r = h.session->BoostStatPoints(stat, n); !r) h.message = r.error().Message();
                    },
                    {at.U, at.O + 427});
}

void drawHUD(hudScreen& h, base::Time now) {
  hudShell& ui = h.ui;
  online::AllRequests& sets = h.host.requests();
  panels::Requests r{sets, sets, sets};
  ui::Frame f = h.host.screenFrame();
  const online::Actor* self = nullptr;
  // self stays null while the own actor is unknown, and the banner then shows no ghost.
  if (auto it = h.state.Actors.find(h.state.Self); it != h.state.Actors.end()) self = &it->second;
  const bool online = h.host.online();
  const hud::BannerView v{.message = h.message,
                          .online = online,
                          .chat = h.chat.layoutOptions(),
                          .fighting = world::fightFactsOf(h.state).active,
                          .mapInfos = h.menu.general.MapInfos,
                          .ghost = self && self->SoulReleased,
                          .hidden = [&h](const online::Message& m) { return social::Hidden(h.state.Contacts, m); },
                          .circle = h.circle.art.get(),
                          .hideBuff = h.menu.general.HideBuff,
                          .quickBar = [&h](double u, double o) { return ::drawQuickBar(h.quickBar, u, o); }};
  hud::Requests banner{sets, sets};
  // The outcome is applied at once, so a window it opens is already in panel.Kind for the test
  // below and is drawn in this same frame.
  h.host.apply(ui.Frame(f, banner, v));
  emote::Requests emotes{sets, online};
  h.host.apply(emoteFrame(ui.popup, ui, f, emotes, online, h.menu.general.AutoHideSmileys));
  h.labels.groupLabels(now);
  h.labels.actorLabel(now);
  // While Portail is open neither the character window nor the aim tip is drawn; the banner, emote
  // popup and labels already are.
  if (h.state.Portail.Open) return;
  // The character windows but the chat-item viewer, which comes after the
  // others. The window sees the frame's input through panelInput: a click on
  // the banner (the tab that just opened it, say) is not a click outside it.
  if (!ui.panel.Kind.empty() && ui.panel.Kind != "chatItem") {
    // The window's claim is entered before panelInput reads the owner for the narrowed input.
    h.owner.Take(&ui.panel, ui.panel.Wants(f));
    const hud::Units at = hud::UnitsOf(ui.placement(), double(f.In.X), double(f.In.Y));
    ui::Capture narrowed = h.owner.Over(panelInput(ui, h.owner, at.O));
    // Only this window gets the narrowed capture, as raw input and as owner alike; the other
    // screens keep f.
    ui::Frame pf{narrowed.Raw(), h.state, h.batch, h.cat, &h.fonts, ui.placement(), f.Now, narrowed};
    h.host.apply(ui.panel.Frame(pf, r));
    ::drawPanelShortcutDrag(h.quickBar, at.U, at.O);
    // TakeTarget runs before the test, so a target picked during a fight is fetched and discarded.
    // Outside a fight it replaces h.aim, and its tip shows in this same frame.
    if (const online::Item t = ui.panel.TakeTarget(); t.ID > 0 && !world::fightFactsOf(h.state).active) h.aim = t;
  }
  // 22. The aimed item's tip.
  if (h.aim.ID != 0) {
    bannerTooltip(ui, h.batch, double(h.prev.Width), hud::aimTip(h.cat, h.aim), double(f.In.X), double(f.In.Y) - 15);
  }
}

// Tells the party list whether it may act, from what is open at the moment of the call; the input
// cascade asks for it before handing the list its input.
partyView partyScreen(hudScreen& h) {
  const ui::Frame f = h.host.screenFrame();
  const hudShell& ui = h.ui;
  // One open window, menu, question or aimed item is enough to make the list unavailable. Unlike
  // in drawHUD, the chat-item viewer counts too. Typing does not: it is passed on its own.
  const bool available = !h.atlasMap.Open && !h.atlasMap.TravelOpen(h.state) && !h.social.Open &&
                         !h.npc.Wants(f).Any() && !ui.quantity.Open() && ui.panel.Kind.empty() && !ui.popup.Open &&
                         !h.scenery.scenery.open && h.actorMenu.actor == 0 && h.aim.ID == 0 &&
                         !h.fight.ConfirmingLeave() && h.state.combat().Inviter == 0;
  return {.state = h.state, .available = available, .typing = ui.typing, .batch = &h.batch, .at = ui.placement()};
}
