#include "native/ui/popups.h"

#include <algorithm>

namespace ui {
namespace {

// Text height and the pen's drop from a line's top to its baseline, at
// scale 1.
constexpr double lineHeight = 12;
constexpr double baseline = 10;
constexpr double rowHeight = 18;

constexpr view::Colour white{255, 255, 255};

double scaleOf(double z) { return z > 0 ? z : 1; }

}  // namespace

void tooltip(view::Batch& b, double z, double width, double height, const std::vector<std::string>& lines,
             double px, double py) {
  if (lines.empty()) return;
  z = scaleOf(z);
  double widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, b.Width(l));
  const double w = (widest + 8) * z, h = (double(lines.size()) * lineHeight + 6) * z;
  const double bx = std::clamp(px - w / 2, 0.0, std::max(0.0, width - w));
  const double by = std::clamp(py - h, 0.0, std::max(0.0, height - h));
  b.Rect({24, 22, 18, 225}, {bx, by, w, h});
  for (size_t k = 0; k < lines.size(); ++k) {
    const double lx = bx + (w - b.Width(lines[k]) * z) / 2;
    b.Label(lines[k], white, {lx, by + (3 + double(k) * lineHeight + baseline) * z}, z);
  }
}

void popupTitle(view::Batch& b, double z, const std::string& title, view::Box box) {
  z = scaleOf(z);
  b.Rect({92, 80, 58}, {box.X - z, box.Y - z, box.W + 2 * z, box.H + 2 * z});
  b.Rect({232, 225, 200, 245}, box);
  b.Rect({94, 84, 62}, {box.X, box.Y, box.W, rowHeight * z});
  b.Label(title, white, {box.X + 6 * z, box.Y + (rowHeight - lineHeight) / 2 * z + baseline * z}, z);
}

void popupRow(view::Batch& b, double z, const std::string& label, bool enabled, bool hovered, view::Box row) {
  z = scaleOf(z);
  if (hovered && enabled) b.Rect({240, 178, 66}, row);
  const uint8_t c = enabled ? 40 : 150;
  b.Label(label, {c, c, c}, {row.X + 6 * z, row.Y + (row.H - lineHeight * z) / 2 + baseline * z}, z);
}

}  // namespace ui
