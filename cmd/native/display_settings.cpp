// The display preferences file and the live values it holds.
#include "cmd/native/display_settings.h"

#include "cmd/native/party_column.h"
#include "internal/base/files.h"
#include "internal/base/log.h"
#include "native/hud/hud.h"

// A missing configuration folder is logged and gives an empty path, on which restore returns at
// once and leaves the live values as they are.
std::filesystem::path displaySettings::path() {
  auto dir = base::UserConfigDir();
  if (!dir) {
    base::Logf("display preferences: %v", dir.error());
    return {};
  }
  return menus::DisplayFile(*dir);
}

// The reverse of restore: a preference added here must be put back there too, or it is saved and
// never takes effect.
menus::DisplayPrefs displaySettings::prefs() const {
  menus::DisplayPrefs p;
  p.general = menu.general;
  p.screen = menu.screen;
  p.bindings = bindings.codes;
  p.hideCharacterPreview = ui.panel.HideCharacterPreview;
  p.grid = grid;
  p.chatExpanded = ui.chat.expanded;
  p.heart = ui.heartMode;
  p.mutedChannels = ui.muted;
  p.mapFilters = atlasMap.MapFilters();
  p.bigStoreSellFilter = npc.AuctionFilter();
  p.fightGroupAutoLock = party.autoLock;
  p.combatScenery = uint8_t(fight.Scenery);
  p.hideTimeline = fight.HideTimeline;
  p.bannerIllustration = ui.circle.mode;
  return p;
}

void displaySettings::restore(const std::filesystem::path& path) {
  if (path.empty()) return;
  const menus::DisplayPrefs p = menu.display.Open(path);
  menu.general = p.general;
  menu.screen = p.screen;
  bindings.restore(p.bindings);
  // Must follow the assignment of menu.general, from which it copies.
  applyGeneral();
  npc.SetAuctionFilter(p.bigStoreSellFilter);
  atlasMap.SetMapFilters(p.mapFilters);
  party.autoLock = p.fightGroupAutoLock;
  fight.Scenery = fightui::SceneryMode(uint8_t(menus::SceneryMode(p)));
  fight.HideTimeline = p.hideTimeline;
  ui.circle.mode = p.bannerIllustration;
  ui.panel.HideCharacterPreview = p.hideCharacterPreview;
  grid = p.grid;
  // Goes through resize instead of setting expanded, the field prefs reads back.
  ui.chat.resize(p.chatExpanded);
  ui.heartMode = p.heart;
  ui.muted = p.mutedChannels;
}

void displaySettings::sync(bool final) {
  // With no file opened there is nowhere to write, so the live values simply last for the run.
  if (menu.display.path.empty()) return;
  menu.display.Sync(prefs(), clock->Now(), final);
}

// The windows hold copies of these options, so a change in menu.general needs this call to reach
// them. AutoHideSmileys is absent because emoteFrame reads it from the menu itself.
void displaySettings::applyGeneral() {
  ui.panel.SkipDropConfirmation = menu.general.SkipDropConfirmation;
  ui.panel.HideFutureSpells = menu.general.HideFutureSpells;
  ui.panel.DiceDamage = menu.general.DiceDamage;
  npc.SkipCraftConfirmation = menu.general.SkipCraftConfirmation;
  ui.gestures.wide.open = menu.general.MovableBar;
  // A cleared status lays the chat log out again, so that the time stamps
  // come or go at once.
  ui.chat.status.clear();
}
