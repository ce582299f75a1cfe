// The menus' side of the world interface (menu_host.h): the menu pages'
// host, applying the screen options, and the per-frame option hooks.
#include <ctime>

#include "cmd/native/display_settings.h"
#include "cmd/native/fight_facts.h"
#include "cmd/native/hud_cascade.h"
#include "cmd/native/hud_host.h"
#include "cmd/native/menu_host.h"
#include "cmd/native/release_driver.h"
#include "cmd/native/run_end.h"
#include "cmd/native/shell_steps.h"
#include "native/hud/hud.h"
#include "native/hud/top_controls.h"
#include "native/online/session.h"
#include "internal/base/files.h"
#include "internal/base/log.h"
#include "internal/base/system.h"
#include "native/world/actor_zoom.h"

namespace {

// The world interface as the menu pages reach it.
class menuPages : public menus::Host {
 public:
  // Keeps only a reference to the host. The methods below build one on the stack for a single
  // call, so a pointer to it must not be kept beyond that call.
  explicit menuPages(menuHost& g) : g_(g) {}
  void SyncDisplay() override { g_.display.sync(); }
  sound::Engine* Audio() override { return &g_.audio; }
  menus::AudioPanel& Panel() override { return g_.audioUI; }
  void Play(int64_t effect) override { g_.audio.Play(effect); }
  bool Online() const override { return bool(g_.session); }
  bool Fighting() const override { return fightFactsOf(g_.state).active; }
  bool& Grid() override { return g_.grid; }
  bool& PreviewHidden() override { return g_.ui.panel.HideCharacterPreview; }
  bool ChatExpanded() const override { return g_.ui.chat.expanded; }
  void ToggleChat() override { g_.ui.chat.resize(!g_.ui.chat.expanded); }
  int64_t& Heart() override { return g_.ui.heartMode; }
  void ApplyGeneral() override { g_.display.applyGeneral(); }
  void InvalidateCache() override { g_.ui.panel.InvalidateCache(); }
  // The number is cast without a range check, so the menu's targets must keep the same values as
  // returnTarget.
  void Return(uint8_t target) override { g_.returning = returnTarget(target); }
  menus::Requests* Session() override { return g_.session.get(); }
  // Offline there is no serial to give and 0 stands for no session, just as Session gives null.
  uint64_t SessionIdentity() const override { return g_.session ? g_.session->Serial() : 0; }
  void StopTyping() override { g_.ui.typing = false; }
  std::string ClientVersion() const override { return clientVersionText(g_.opt); }
  // The clock is reached through a reference to the record's pointer, so a clock swapped in later
  // is picked up, but one must be set before a page asks for the time.
  base::Time Now() const override { return g_.clock->Now(); }
  menus::KeyBindings& Keys() override { return g_.bindings; }

 private:
  menuHost& g_;
};

}  // namespace

bool menuHost::menuWants() {
  menuPages h(*this);
  // The start screens share this menu and leave their flags set, so both are cleared before the
  // menu is asked. drawMenu does the same before its frame.
  menu.login = menu.servers = false;
  return menu.Wants(host.screenFrame(), h).Any();
}

namespace {

// What the menu's frame asks of the world interface.
base::Result<> menuAsks(menuHost& g, const menus::MenuResult& r) {
  if (!r.status.empty()) g.message = r.status;
  // A quit travels up as an error, which ends the frame through the ordinary error path. The
  // status is stored first, so a result with both still leaves its message.
  if (r.quit) return base::Fail(FinishedSmokeTest());
  return {};
}

}  // namespace

window::Input menuHost::remapInput(const window::Input& in) const {
  const bool typing = menu.open || ui.typing || ui.panel.Searching();
  return menus::remapInput(bindings, in, typing);
}

namespace {

// The screen options' targets: the effects layer, the renderer, the actor
// zoom and the window.
class screenTargets : public menus::ScreenTargets {
 public:
  screenTargets(menuHost& g, window::Handle h) : g_(g), h_(h) {}
  void HidePoints(bool hide) override { g_.effects.HidePoints = hide; }
  bool HasRenderer() const override { return g_.renderer.has_value(); }
  // Reads the optional renderer without a check, so HasRenderer must have answered true before
  // this is called.
  base::Result<> SetQuality(int quality) override { return g_.renderer->SetQuality(quality); }
  void PublishZoom(int zoom) override {
    // Art already loaded was made for the former zoom, so the refresh is requested together with
    // the new value.
    g_.menu.refreshCache = true;
    g_.looks.cache.zoom->Set(zoom);
  }
  bool HasWindow() const override { return h_.system != nullptr; }
  base::Result<> Resize(int64_t width, int64_t height) override { return window::ResizeClient(h_, width, height); }

 private:
  menuHost& g_;
  window::Handle h_;
};

}  // namespace

void menuHost::applyScreenOptions(window::Handle h) {
  screenTargets t(*this, h);
  menus::ApplyScreenOptions(menu.screen, menu.screenUI, t);
}

void menuHost::optionNotices(base::Time now, const window::Input& in) {
  const fightFacts f = fightFactsOf(state);
  menus::NoticeFacts facts;
  facts.fighting = f.active;
  facts.online = bool(session);
  // The state holds no turn deadline yet, so the end-of-turn warning waits
  // for the fight record to carry one.
  facts.acted = in.Clicked || !in.Pressed.Empty();
  // The clock gives nanoseconds, cut here to whole seconds. If the conversion to local time fails,
  // a default record is used and the notices still run.
  const std::tm local = base::sys::LocalTime(now.UnixNano() / 1'000'000'000).value_or(base::sys::LocalTm{}).tm;
  // tm_yday counts from 0, so 1 January becomes 1 and 1 February, with tm_yday 31, becomes 32.
  facts.dayOfYear = local.tm_yday + 1;
  menus::optionNotices(menu, facts, now, message);
}

void menuHost::drawScreenHints(base::Time now) {
  const fightFacts f = fightFactsOf(state);
  // The current fighter is passed as 0 outside a fight, so a turn left in the facts cannot raise a
  // banner.
  const menus::HintFacts facts{.menuOpen = menu.open,
                               .online = bool(session),
                               .combatActive = f.active,
                               .combatStarted = f.started,
                               .current = f.active ? f.turn : 0,
                               .inventory = ui.panel.Kind == "inventory"};
  const menus::HintDraw d = menus::ScreenHints(menu.screen, menu.screenUI, facts, now);
  const npcui::Placement at = npcui::StagePlacement(prev.Width, prev.Height);
  // The fighter banner takes precedence: while it shows, the tip is not drawn.
  if (d.bannerFighter != 0) {
    fight.DrawCourse(batch, cat, d.bannerFighter, d.bannerElapsed, at.X, at.Y, at.Scale, state);
    return;
  }
  if (d.tip.empty()) return;
  if (at.Scale > 0) menus::DrawTip(batch, d.tip, at.X, at.Y, at.Scale);
}

base::Result<> menuHost::drawMenu() {
  // Drawn before the menu's frame, so the pages come later in the batch than the controls.
  drawTopControls(top, batch, owner, bool(session), holdsPointer(owner, &menu));
  menuPages h(*this);
  menu.login = menu.servers = false;
  ui::Frame f = host.screenFrame();
  return menuAsks(*this, menu.Frame(f, h));
}

bool menuHost::loginMenuWants(const window::Input& in, bool servers) {
  menuPages h(*this);
  menu.login = true;
  menu.servers = servers;
  // A capture local to this call hides the member of the same name, so asking on a start screen
  // leaves the world's input cascade untouched.
  ui::Capture owner(in);
  const ui::Frame f{in, state, batch, cat, &fonts, ui::StageFor(in.Width, in.Height), clock->Now(), owner};
  return menu.Wants(f, h).Any();
}

base::Result<> menuHost::drawLoginMenu(const window::Input& in) {
  // Later drawing that reads prev, such as the placement of the screen hints, then sees the window
  // size of this frame.
  prev = in;
  menuPages h(*this);
  ui::Capture owner(in);
  ui::Frame f{in, state, batch, cat, &fonts, ui::StageFor(in.Width, in.Height), clock->Now(), owner};
  // The login and servers flags are not set here: they are those of the last loginMenuWants, which
  // must therefore come first. The menu takes its input before the top controls are drawn, because
  // their state under the pointer depends on whether it took the pointer.
  const bool took = owner.Take(&menu, menu.Wants(f, h)).Pointer;
  top.Draw(batch, hud::TopControlAt(in, false, menu.open || audioUI.open || took), in, true, false);
  return menuAsks(*this, menu.Frame(f, h));
}

void menuHost::drawAudio() { audioUI.draw(batch, owner.Raw(), audio); }
