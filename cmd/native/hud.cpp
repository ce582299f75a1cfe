// The game's side of the banner: its art in each atlas rebuild, and its
// drawing with the windows that sit on it, in their fixed order. The input
// cascade is hud_input.cpp.
#include "cmd/native/game.h"
#include "cmd/native/session_requests.h"
#include "internal/base/log.h"
#include "native/hud/layout.h"

bool game::tradeOpened(const online::NPC&) { return false; }

void game::updateReveal(bool, const window::Input&) {}

base::Result<> game::addStaticHUD(view::Batch& b) {
  top.Prepare(b, opt.cache);
  fight.Skins = &top.kit;
  TRY(ui.PrepareStatic(b, opt.cache));
  TRY(ui.panel.PrepareStatic(b, opt.cache, cat));
  TRY(fight.PrepareStatic(b, opt.cache));
  return npc.PrepareStatic(b, opt.cache);
}

base::Result<> game::addHUD(view::Batch& b) {
  int64_t gfx = 0;
  if (auto it = state.Actors.find(state.Self); it != state.Actors.end()) gfx = it->second.GFX;
  ui.PrepareDynamic(b, opt.cache, gfx, looks.selfSkin(state).colors, state);
  // Fighter art that cannot be made is left out; it never fails a build.
  (void)fight.PrepareFighters(b, opt.cache, state);
  panelRequests = std::make_unique<sessionRequests>(session.get());
  ui.panel.Session = session ? panelRequests.get() : nullptr;
  ui.panel.GroundAt = [this](double px, double py) { return groundDropAt(px, py); };
  ui.panel.ChooseBoost = [this](int64_t stat, int64_t limit) { chooseBoost(stat, limit); };
  // The world map closes itself on art it cannot use; the build goes on.
  atlasMap.Prepare(b, opt.cache, cat, state);
  TRY(ui.panel.PrepareCharacter(b, opt.cache, state));
  // The NPC windows hand items to the recipe panel's hook, set by the chat.
  npc.InsertRecipe = [this](const std::vector<online::Item>& items) {
    if (ui.panel.InsertRecipe) ui.panel.InsertRecipe(items);
  };
  return npc.PrepareDynamic(b, opt.cache, cat, state);
}

void game::chooseBoost(int64_t stat, int64_t limit) {
  prev.Clicked = false;
  const hud::Units at = hud::UnitsOf(ui.placement(), double(prev.X), double(prev.Y));
  ui.quantity.Ask(
      limit,
      [this, stat, limit](int64_t n) {
        const ui::Frame f = screenFrame();
        if (!session || ui.panel.Kind != "stats" || fightFactsOf(state).started || npc.Wants(f).Any() ||
            state.Portail.Open || n < 1) {
          return;
        }
        if (std::min(state.Boost, limit) < n) return;
        if (auto r = session->BoostStatPoints(stat, n); !r) message = r.error().Message();
      },
      {at.U, at.O + 427});
}

void game::drawActorMenu() {}

void game::whisper(const std::string&) {}

void game::drawHUD(base::Time) {
  sessionRequests r(session.get());
  ui::Frame f = screenFrame();
  const online::Actor* self = nullptr;
  if (auto it = state.Actors.find(state.Self); it != state.Actors.end()) self = &it->second;
  const hud::BannerView v{.status = message,
                          .fighting = fightFactsOf(state).active,
                          .mapInfos = true,
                          .ghost = self && self->SoulReleased};
  apply(ui.Frame(f, r, v));
  if (state.Portail.Open) return;
  // The character windows but the chat-item viewer, which comes after the others.
  if (ui.panel.Kind.empty() || ui.panel.Kind == "chatItem") return;
  owner.Take(&ui.panel, ui.panel.Wants(f));
  apply(ui.panel.Frame(f, r));
  if (const online::Item t = ui.panel.TakeTarget(); t.ID > 0 && !fightFactsOf(state).active) aim = t;
}

void game::drawCircleMenu() {}

void game::drawItemDialog() {}

void game::drawParty() {}
