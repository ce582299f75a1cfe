// The banner's small popups that world screens share: the tooltip box, a
// popup frame with its title row and one popup row.
#include <algorithm>

#include "cmd/native/game.h"

namespace {

// Text height and the pen's drop from a line's top to its baseline, at
// scale 1.
constexpr double lineHeight = 12;
constexpr double baseline = 10;
constexpr double rowHeight = 18;

}  // namespace

void game::tooltip(const std::vector<std::string>& lines, double px, double py) {
  if (lines.empty()) return;
  const double z = ui.z > 0 ? ui.z : 1;
  double widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, batch.Width(l));
  const double w = (widest + 8) * z, h = (double(lines.size()) * lineHeight + 6) * z;
  const double bx = std::clamp(px - w / 2, 0.0, std::max(0.0, double(prev.Width) - w));
  const double by = std::clamp(py - h, 0.0, std::max(0.0, double(prev.Height) - h));
  batch.Rect(24, 22, 18, 225, bx, by, w, h);
  for (size_t k = 0; k < lines.size(); ++k) {
    const double lx = bx + (w - batch.Width(lines[k]) * z) / 2;
    batch.Label(lines[k], 255, 255, 255, 255, lx, by + (3 + double(k) * lineHeight + baseline) * z, z);
  }
}

void game::popupTitle(const std::string& title, double px, double py, double w, double h) {
  const double z = ui.z > 0 ? ui.z : 1;
  batch.Rect(92, 80, 58, 255, px - z, py - z, w + 2 * z, h + 2 * z);
  batch.Rect(232, 225, 200, 245, px, py, w, h);
  batch.Rect(94, 84, 62, 255, px, py, w, rowHeight * z);
  batch.Label(title, 255, 255, 255, 255, px + 6 * z, py + (rowHeight - lineHeight) / 2 * z + baseline * z, z);
}

void game::popupRow(const std::string& label, bool enabled, bool hovered, double px, double py, double w, double h) {
  const double z = ui.z > 0 ? ui.z : 1;
  if (hovered && enabled) batch.Rect(240, 178, 66, 255, px, py, w, h);
  const uint8_t c = enabled ? 40 : 150;
  batch.Label(label, c, c, c, 255, px + 6 * z, py + (h - lineHeight * z) / 2 + baseline * z, z);
}
