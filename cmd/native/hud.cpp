// The game's side of the banner: its art in each atlas rebuild, and its
// drawing with the windows that sit on it, in their fixed order. The input
// cascade is hud_input.cpp.
#include "cmd/native/banner_circle.h"
#include "cmd/native/chat_line.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/item_dialogs.h"
#include "cmd/native/overhead_labels.h"
#include "cmd/native/quick_bar_game.h"
#include "cmd/native/session_requests.h"
#include "cmd/native/world_screen.h"
#include "internal/base/log.h"
#include "native/hud/aim_tip.h"
#include "native/hud/chat_prompt.h"
#include "native/hud/layout.h"

base::Result<> game::addStaticHUD(view::Batch& b) {
  ui.top.Prepare(b, opt.cache);
  ui.party.Prepare(b, opt.cache);
  fight.Skins = &ui.top.kit;
  fight.Rules = &fightRules;
  menu.skins = &ui.top.kit;
  TRY(ui.PrepareStatic(b, opt.cache));
  TRY(ui.popup.Prepare(b, opt.cache));
  ui.circle.prepareClock(b, opt.cache);
  TRY(ui.panel.PrepareStatic(b, opt.cache, cat));
  TRY(fight.PrepareStatic(b, opt.cache));
  return npc.PrepareStatic(b, opt.cache);
}

base::Result<> game::addHUD(view::Batch& b) {
  ui.party.prepareFaces(b, opt.cache, state, looks);
  int64_t gfx = 0;
  if (auto it = state.Actors.find(state.Self); it != state.Actors.end()) gfx = it->second.GFX;
  ui.PrepareDynamic(b, opt.cache, gfx, looks.selfSkin(state).colors, state);
  // Fighter art that cannot be made is left out; it never fails a build.
  (void)fight.PrepareFighters(b, opt.cache, state);
  online::AllRequests& sets = requestSets(session.get());
  panelRequests = std::make_unique<panels::Requests>(panels::Requests{sets, sets, sets});
  ui.panel.Session = session ? panelRequests.get() : nullptr;
  ui.panel.GroundAt = [this](double px, double py) { return scene.groundDropAt(px, py, ui.y, state); };
  ui.panel.ChooseBoost = [this](int64_t stat, int64_t limit) { chooseBoost(stat, limit); };
  chat.installHooks();
  ui.panel.AskItemQuantity = [this](const online::Item& item, std::function<void(int64_t)> done) {
    dialogs.askQuantity(item, std::move(done));
  };
  ui.panel.AskItemConfirmation = [this](const online::Item& item, const std::string& text, std::function<void()> yes) {
    dialogs.askConfirmation(item, text, std::move(yes));
  };
  ui.panel.ShortcutAt = [this](double px, double py, bool spell) { return panelShortcutAt(quickBar, px, py, spell); };
  ui.panel.ChooseQuantity = [this](const online::Item& item, int64_t slot) {
    chooseQuickQuantity(quickBar, item, slot);
  };
  // The compass's and the world map's art are the extraction's: without
  // them the build ends.
  TRY(social.Prepare(b, opt.cache));
  if (auto r = atlasMap.PrepareCompass(b, opt.cache); !r) {
    return base::FailWrap("banner compass (rerun the extraction)", r.error());
  }
  TRY(atlasMap.Prepare(b, opt.cache, cat, state));
  (void)atlasMap.PrepareMiniMap(b, opt.cache, state);
  ui.panel.MarkQuest = [this](int64_t map, int64_t x, int64_t y) { atlasMap.MarkQuest(map, x, y); };
  TRY(ui.panel.PrepareCharacter(b, opt.cache, state));
  // The NPC windows hand items to the recipe panel's hook, set by the chat.
  npc.InsertRecipe = [this](const std::vector<online::Item>& items) {
    if (ui.panel.InsertRecipe) ui.panel.InsertRecipe(items);
  };
  bindNPCWindows(npc, npcRecipes, ui.panel, atlasMap);
  return npc.PrepareDynamic(b, opt.cache, cat, state);
}

void game::chooseBoost(int64_t stat, int64_t limit) {
  prev.Clicked = false;
  const hud::Units at = hud::UnitsOf(ui.placement(), double(prev.X), double(prev.Y));
  ui.quantity.Ask(limit,
                  [this, stat, limit](int64_t n) {
                    const ui::Frame f = host.screenFrame();
                    if (!session || ui.panel.Kind != "stats" || fightFactsOf(state).started || npc.Wants(f).Any() ||
                        state.Portail.Open || n < 1) {
                      return;
                    }
                    if (std::min(state.Boost, limit) < n) return;
                    if (auto r = session->BoostStatPoints(stat, n); !r) message = r.error().Message();
                  },
                  {at.U, at.O + 427});
}

void game::drawHUD(base::Time now) {
  online::AllRequests& sets = requestSets(session.get());
  panels::Requests r{sets, sets, sets};
  ui::Frame f = host.screenFrame();
  const online::Actor* self = nullptr;
  if (auto it = state.Actors.find(state.Self); it != state.Actors.end()) self = &it->second;
  const hud::BannerView v{.message = message,
                          .online = bool(session),
                          .chat = chat.layoutOptions(),
                          .fighting = fightFactsOf(state).active,
                          .mapInfos = menu.general.MapInfos,
                          .ghost = self && self->SoulReleased,
                          .hidden = [this](const online::Message& m) { return social::Hidden(state.Contacts, m); },
                          .circle = circle.art.get(),
                          .hideBuff = menu.general.HideBuff,
                          .quickBar = [this](double u, double o) { return ::drawQuickBar(quickBar, u, o); }};
  hud::Requests banner{sets, sets};
  host.apply(ui.Frame(f, banner, v));
  emote::Requests emotes{sets, session != nullptr};
  host.apply(ui.emotes(f, emotes, bool(session), menu.general.AutoHideSmileys));
  labels.groupLabels(now);
  labels.actorLabel(now);
  if (state.Portail.Open) return;
  // The character windows but the chat-item viewer, which comes after the
  // others. The window sees the frame's input through panelInput: a click on
  // the banner (the tab that just opened it, say) is not a click outside it.
  if (!ui.panel.Kind.empty() && ui.panel.Kind != "chatItem") {
    owner.Take(&ui.panel, ui.panel.Wants(f));
    const hud::Units at = hud::UnitsOf(ui.placement(), double(f.In.X), double(f.In.Y));
    ui::Capture narrowed = owner.Over(ui.panelInput(owner, at.O));
    ui::Frame pf{narrowed.Raw(), state, batch, cat, &fonts, ui.placement(), f.Now, narrowed};
    host.apply(ui.panel.Frame(pf, r));
    ::drawPanelShortcutDrag(quickBar, at.U, at.O);
    if (const online::Item t = ui.panel.TakeTarget(); t.ID > 0 && !fightFactsOf(state).active) aim = t;
  }
  // 22. The aimed item's tip.
  if (aim.ID != 0) ui.tooltip(batch, double(prev.Width), hud::aimTip(cat, aim), double(f.In.X), double(f.In.Y) - 15);
}
