// The game's forwards to the shared popups, at the interface scale and the
// client size of this frame.
#include "cmd/native/game.h"
#include "native/ui/popups.h"

void game::tooltip(const std::vector<std::string>& lines, double px, double py) {
  ui::tooltip(batch, ui.z, double(prev.Width), lines, px, py);
}

void game::popupTitle(const std::string& title, double px, double py, double w, double h) {
  ui::popupTitle(batch, ui.z, title, {px, py, w, h});
}

void game::popupRow(const std::string& label, bool enabled, bool hovered, double px, double py, double w, double h) {
  ui::popupRow(batch, ui.z, label, enabled, hovered, {px, py, w, h});
}
