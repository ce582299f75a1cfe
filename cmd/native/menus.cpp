// The game's side of the menus and options: applying the screen options,
// the display preferences file with the live values it holds, and the
// per-frame option hooks.
#include <ctime>

#include "cmd/native/game.h"
#include "cmd/native/session_requests.h"
#include "internal/base/files.h"
#include "internal/base/log.h"
#include "native/world/actor_zoom.h"

window::Input game::remapInput(const window::Input& in) const {
  const bool typing = menu.open || ui.typing || ui.panel.Searching();
  return menus::remapInput(bindings, in, typing);
}

void game::applyScreenOptions(window::Handle) {
  const int chosen = menu.screen.zoom();
  if (chosen == std::max<int64_t>(menu.screenUI.appliedZoom, 1)) return;
  menu.screenUI.appliedZoom = chosen;
  menu.refreshCache = true;
  world::SetActorZoom(chosen);
}

std::filesystem::path game::displayPath() const {
  auto dir = base::UserConfigDir();
  if (!dir) {
    base::Logf("display preferences: %v", dir.error());
    return {};
  }
  return menus::DisplayFile(*dir);
}

menus::DisplayPrefs game::displayPrefs() const {
  menus::DisplayPrefs p;
  p.general = menu.general;
  p.screen = menu.screen;
  p.bindings = bindings.codes;
  p.hideCharacterPreview = ui.panel.HideCharacterPreview;
  p.grid = grid;
  p.chatExpanded = ui.chatTall;
  p.heart = ui.heart;
  p.mutedChannels = ui.muted;
  p.mapFilters = atlasMap.FiltersSet() ? menus::MapFiltersStored(atlasMap.MapFilters()) : 0;
  p.bigStoreSellFilter = npc.AuctionFilter();
  p.fightGroupAutoLock = party.autoLock;
  p.combatScenery = uint8_t(std::clamp(fight.Scenery, 0, 255));
  p.hideTimeline = fight.HideTimeline;
  p.bannerIllustration = ui.illustration;
  return p;
}

void game::restoreDisplay(const std::filesystem::path& path) {
  if (path.empty()) return;
  const menus::DisplayPrefs p = menu.display.Open(path);
  menu.general = p.general;
  menu.screen = p.screen;
  bindings.restore(p.bindings);
  applyGeneral();
  npc.SetAuctionFilter(p.bigStoreSellFilter);
  atlasMap.SetMapFilters(menus::MapFiltersShown(p.mapFilters));
  party.autoLock = p.fightGroupAutoLock;
  fight.Scenery = menus::SceneryMode(p);
  fight.HideTimeline = p.hideTimeline;
  ui.illustration = p.bannerIllustration;
  ui.panel.HideCharacterPreview = p.hideCharacterPreview;
  grid = p.grid;
  ui.chatTall = p.chatExpanded;
  ui.heart = p.heart;
  ui.muted = p.mutedChannels;
}

void game::syncDisplay(bool final) {
  if (menu.display.path.empty()) return;
  menu.display.Sync(displayPrefs(), clock->Now(), final);
}

void game::applyGeneral() {
  ui.panel.SkipDropConfirmation = menu.general.SkipDropConfirmation;
  ui.panel.HideFutureSpells = menu.general.HideFutureSpells;
  ui.panel.DiceDamage = menu.general.DiceDamage;
  npc.SkipCraftConfirmation = menu.general.SkipCraftConfirmation;
}

void game::optionNotices(base::Time now, const window::Input& in) {
  const fightFacts f = fightFactsOf(state);
  menus::NoticeFacts facts;
  facts.fighting = f.active;
  facts.online = bool(session);
  // The state holds no turn deadline yet, so the end-of-turn warning waits
  // for the fight record to carry one.
  facts.acted = in.Clicked || !in.Pressed.Empty();
  const std::time_t t = std::time_t(now.UnixNano() / 1'000'000'000);
  std::tm local{};
  localtime_r(&t, &local);
  facts.dayOfYear = local.tm_yday + 1;
  menus::optionNotices(menu, facts, now, message);
}

void game::drawScreenHints(base::Time) {}

void game::drawMenu() {
  sessionRequests r(session.get());
  ui::Frame f = screenFrame();
  apply(menu.Frame(f, r));
}

void game::drawAudio() {
  sessionRequests r(session.get());
  ui::Frame f = screenFrame();
  apply(audioUI.Frame(f, r));
}
