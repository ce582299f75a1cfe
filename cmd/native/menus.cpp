// The game's side of the menus and options: the menu's host, applying the
// screen options, and the per-frame option hooks.
#include <ctime>

#include "cmd/native/display_settings.h"
#include "cmd/native/game.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/hud_shell.h"
#include "cmd/native/release_driver.h"
#include "cmd/native/world_screen.h"
#include "native/online/session.h"
#include "internal/base/files.h"
#include "internal/base/log.h"
#include "internal/base/system.h"
#include "native/world/actor_zoom.h"

namespace {

// The game as the menu reaches it.
class menuHost : public menus::Host {
 public:
  explicit menuHost(game& g) : g_(g) {}
  void SyncDisplay() override { g_.display.sync(); }
  sound::Engine* Audio() override { return &g_.audio; }
  menus::AudioPanel& Panel() override { return g_.audioUI; }
  void Play(int64_t effect) override { g_.play(effect); }
  bool Online() const override { return bool(g_.session); }
  bool Fighting() const override { return fightFactsOf(g_.state).active; }
  bool& Grid() override { return g_.scene.grid; }
  bool& PreviewHidden() override { return g_.ui.panel.HideCharacterPreview; }
  bool ChatExpanded() const override { return g_.ui.chat.expanded; }
  void ToggleChat() override { g_.ui.chat.resize(!g_.ui.chat.expanded); }
  int64_t& Heart() override { return g_.ui.heartMode; }
  void ApplyGeneral() override { g_.display.applyGeneral(); }
  void InvalidateCache() override { g_.ui.panel.InvalidateCache(); }
  void Return(uint8_t target) override { g_.requestReturn(returnTarget(target)); }
  menus::Requests* Session() override { return g_.session.get(); }
  uint64_t SessionIdentity() const override { return g_.session ? g_.session->Serial() : 0; }
  void StopTyping() override { g_.ui.typing = false; }
  std::string ClientVersion() const override { return clientVersionText(g_.opt); }
  base::Time Now() const override { return g_.clock->Now(); }
  menus::KeyBindings& Keys() override { return g_.bindings; }

 private:
  game& g_;
};

}  // namespace

bool game::menuWants() {
  menuHost h(*this);
  menu.login = menu.servers = false;
  return menu.Wants(host.screenFrame(), h).Any();
}

namespace {

// What the menu's frame asks of the game.
base::Result<> menuAsks(game& g, const menus::MenuResult& r) {
  if (!r.status.empty()) g.message = r.status;
  if (r.quit) return base::Fail(FinishedSmokeTest());
  return {};
}

}  // namespace

window::Input game::remapInput(const window::Input& in) const {
  const bool typing = menu.open || ui.typing || ui.panel.Searching();
  return menus::remapInput(bindings, in, typing);
}

namespace {

// The screen options' targets in the game: the effects layer, the renderer,
// the actor zoom and the window.
class screenTargets : public menus::ScreenTargets {
 public:
  screenTargets(game& g, window::Handle h) : g_(g), h_(h) {}
  void HidePoints(bool hide) override { g_.effects.HidePoints = hide; }
  bool HasRenderer() const override { return g_.renderer.has_value(); }
  base::Result<> SetQuality(int quality) override { return g_.renderer->SetQuality(quality); }
  void PublishZoom(int zoom) override {
    g_.menu.refreshCache = true;
    g_.looks.cache.zoom->Set(zoom);
  }
  bool HasWindow() const override { return h_.system != nullptr; }
  base::Result<> Resize(int64_t width, int64_t height) override { return window::ResizeClient(h_, width, height); }

 private:
  game& g_;
  window::Handle h_;
};

}  // namespace

void game::applyScreenOptions(window::Handle h) {
  screenTargets t(*this, h);
  menus::ApplyScreenOptions(menu.screen, menu.screenUI, t);
}

void game::optionNotices(base::Time now, const window::Input& in) {
  const fightFacts f = fightFactsOf(state);
  menus::NoticeFacts facts;
  facts.fighting = f.active;
  facts.online = bool(session);
  // The state holds no turn deadline yet, so the end-of-turn warning waits
  // for the fight record to carry one.
  facts.acted = in.Clicked || !in.Pressed.Empty();
  const std::tm local = base::sys::LocalTime(now.UnixNano() / 1'000'000'000).value_or(base::sys::LocalTm{}).tm;
  facts.dayOfYear = local.tm_yday + 1;
  menus::optionNotices(menu, facts, now, message);
}

void game::drawScreenHints(base::Time now) {
  const fightFacts f = fightFactsOf(state);
  const menus::HintFacts facts{.menuOpen = menu.open,
                               .online = bool(session),
                               .combatActive = f.active,
                               .combatStarted = f.started,
                               .current = f.active ? f.turn : 0,
                               .inventory = ui.panel.Kind == "inventory"};
  const menus::HintDraw d = menus::ScreenHints(menu.screen, menu.screenUI, facts, now);
  const npcui::Placement at = npcui::StagePlacement(prev.Width, prev.Height);
  if (d.bannerFighter != 0) {
    fight.DrawCourse(batch, cat, d.bannerFighter, d.bannerElapsed, at.X, at.Y, at.Scale, state);
    return;
  }
  if (d.tip.empty()) return;
  if (at.Scale > 0) menus::DrawTip(batch, d.tip, at.X, at.Y, at.Scale);
}

base::Result<> game::drawMenu() {
  ui.drawTopControls(batch, owner, bool(session), holdsPointer(owner, &menu));
  menuHost h(*this);
  menu.login = menu.servers = false;
  ui::Frame f = host.screenFrame();
  return menuAsks(*this, menu.Frame(f, h));
}

bool game::loginMenuWants(const window::Input& in, bool servers) {
  menuHost h(*this);
  menu.login = true;
  menu.servers = servers;
  ui::Capture owner(in);
  const ui::Frame f{in, state, batch, cat, &fonts, ui::StageFor(in.Width, in.Height), clock->Now(), owner};
  return menu.Wants(f, h).Any();
}

base::Result<> game::drawLoginMenu(const window::Input& in) {
  prev = in;
  menuHost h(*this);
  ui::Capture owner(in);
  ui::Frame f{in, state, batch, cat, &fonts, ui::StageFor(in.Width, in.Height), clock->Now(), owner};
  const bool took = owner.Take(&menu, menu.Wants(f, h)).Pointer;
  ui.top.Draw(batch, hud::TopControlAt(in, false, menu.open || audioUI.open || took), in, true, false);
  return menuAsks(*this, menu.Frame(f, h));
}

void game::drawAudio() { audioUI.draw(batch, owner.Raw(), audio); }
