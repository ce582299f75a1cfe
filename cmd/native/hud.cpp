// The game's side of the HUD: the input cascade and the banner's drawing
// hooks that the world frame calls in its fixed order.
#include <algorithm>

#include "cmd/native/game.h"

base::Result<bool> game::input(const window::Input& in) {
  const stage s = stageFor(in.Width, in.Height);
  ui.x = s.x;
  ui.y = s.y;
  ui.z = s.z;
  ui.timelineID = 0;
  ui.infoCaptured = false;
  if (scenery.open && sceneryInput(in)) return true;
  return false;
}

bool game::tradeOpened(const online::NPC&) { return false; }

void game::updateReveal(bool, const window::Input&) {}

base::Result<> game::addStaticHUD(view::Batch&) { return {}; }

base::Result<> game::addHUD(view::Batch&) {
  // Icons are counted as staged even without art, so that a missing icon
  // does not ask for a new atlas every frame.
  for (const auto& [cell, item] : state.GroundItems) ui.items.insert(item);
  for (const online::Item& item : state.Items) ui.items.insert(item.Template);
  for (const online::Spell& sp : state.Spells) ui.spells.insert(sp.ID);
  ui.panel.GroundAt = [this](double px, double py) { return groundDropAt(px, py); };
  return {};
}

void game::drawActorMenu() {}

void game::whisper(const std::string&) {}

void game::drawHUD(base::Time) {
  // The status line, until the banner draws it in its place.
  if (!message.empty()) batch.Text(message, 255, 255, 255, 255, 8, ui.y - 8 * std::max(ui.z, 1.0));
}

void game::drawCircleMenu() {}

void game::drawItemDialog() {}

void game::drawParty() {}
