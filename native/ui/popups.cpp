/*
 * Draws the popups as filled rectangles with text over them, straight into the caller's batch and
 * with nothing kept between calls. Each drawing function first passes its scale through scaleOf,
 * so that margins, text offsets and text size all grow by the same positive factor.
 */
#include "native/ui/popups.h"

#include <algorithm>

#include "native/ui/palette.h"

namespace ui {
namespace {

// Text is drawn at this fraction of the interface scale; a line of a
// tooltip is 12 units high, and the pen sits this far below a row's top.
constexpr double textScale = 0.625;
constexpr double lineHeight = 12;
constexpr double textDrop = 2.425;

using palette::hud::parchment;
using palette::hud::umber;
using palette::hud::white;

// A negative scale or a NaN also counts as 1, since neither compares greater than 0.
double scaleOf(double z) { return z > 0 ? z : 1; }

}  // namespace

void tooltip(view::Batch& b, double z, double width, const std::vector<std::string>& lines, double px, double py) {
  if (lines.empty()) return;
  const double s = scaleOf(z), ts = textScale * s;
  double widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, b.Width(l));
  const double w = widest * ts + 4 * s, h = (4 + lineHeight * double(lines.size())) * s;
  // The outer max has the last word: a box wider than the client area starts at 0 and runs over
  // the right edge. A box 40 wide at px 400 in a width of 400 starts at 360.
  const double bx = std::max(0.0, std::min(px - w / 2, width - w));
  // One line at scale 1 is 16 high, so py 100 gives 100 - 4 - 16 = 80. Near the top the box stays
  // at 0 and may cover the point itself.
  const double by = std::max(0.0, py - 4 * s - h);
  b.Rect(palette::hud::tipBlack, {bx, by, w, h});
  for (size_t i = 0; i < lines.size(); ++i) {
    b.Label(lines[i], white, {bx + 2 * s, by + s * (lineHeight * double(i) + 1.425)}, ts);
  }
}

void popupTitle(view::Batch& b, double z, const std::string& title, view::Box box) {
  z = scaleOf(z);
  // The order matters: umber goes over the larger white box and leaves a white rim one unit wide.
  b.Rect(white, {box.X - 2 * z, box.Y - 2 * z, box.W + 4 * z, box.H + 4 * z});
  b.Rect(umber, {box.X - z, box.Y - z, box.W + 2 * z, box.H + 2 * z});
  b.Label(title, parchment, {box.X + 4 * z, box.Y + textDrop * z}, textScale * z);
}

void popupRow(view::Batch& b, double z, const std::string& label, bool enabled, bool hovered, view::Box row) {
  z = scaleOf(z);
  const bool lit = enabled && hovered;
  b.Rect(lit ? palette::hud::brightOrange : parchment, row);
  const view::Colour ink = lit ? white : enabled ? umber : palette::hud::disabledInk;
  b.Label(label, ink, {row.X + 4 * z, row.Y + textDrop * z}, textScale * z);
}

}  // namespace ui
