// The kit's prompt box: questions and notices.
#include <algorithm>

#include "native/ui/kit.h"

namespace ui::kit {

// Draws the veil and window and returns where buttons go: the inner left edge and the top of the
// button row. The width given is inside the borders, and extraRow adds 28 below that row without
// moving it within the window.
promptLayout drawPrompt(std::string_view title, std::string_view question, bool extraRow, double width,
                        const canvas& c) {
  const font questionFont{12, false, brown, 1};
  const windowStyle& st = standardWindow;
  const std::vector<std::string>& lines = wrap(c, questionFont, question, width - 20);
  // An empty question counts as one line, which also keeps the unsigned subtraction from wrapping.
  const double more = 15 * double(std::max<size_t>(lines.size(), 1) - 1);
  const double g = st.titleHeight + st.border + 10 + (more + 18) + 20;
  double h = 18 + g + st.border + st.radius[3];
  if (extraRow) h += 28;
  c.batch->Rect(0, 0, 0, 128, 0, 0, StageWidth, StageHeight);
  const double w = width + 2 * st.border;
  const double x = (StageWidth - w) / 2, y = (StageHeight - h) / 2;
  drawWindow(c, title, x, y, w, h, st);
  for (size_t i = 0; i < lines.size(); ++i) {
    label(c, questionFont, lines[i], x + st.border + 10, y + st.border + st.titleHeight + 10 + 15 * double(i),
          width - 20, 18);
  }
  return {x + st.border, y + g};
}

// The offset counts from the window's inner left edge. The canvas is copied so that dimming stays
// with this button.
bool promptLayout::button(std::string_view caption, bool enabled, double offset, const canvas& cv) const {
  const double x = left + offset;
  canvas c = cv;
  const bool hovered = enabled && hit(c, x, row, 100, 18);
  if (!enabled) c.dim = true;
  const Skin* s = c.find(hovered && c.in.left ? "JobOkDown" : "JobOkUp");
  // The qualifier is needed: inside this method a plain button would name the member.
  if (!s || !s->tile) return kit::button(c, caption, enabled, x, row, 100, 18);
  tile(c, s->tile, x, row, 100, 18);
  label(c, smallButtonFont, caption, x, row, 100, 18);
  return hovered && c.in.clicked;
}

// Both buttons are drawn before any answer is returned, so the frame is complete either way.
// Escape and No are tested before Yes and Enter, so they win when they come together.
Answer askPrompt(std::string_view title, std::string_view question, bool yesNo, const canvas& c) {
  const promptLayout at = drawPrompt(title, question, false, yesNo ? 340 : 330, c);
  if (yesNo) {
    const bool yes = at.button("Oui", true, 53, c);
    const bool no = at.button("Non", true, 192, c);
    if (c.in.pressed.Has(27) || no) return {true, false};
    if (yes) return {true, true};
  } else {
    const bool ok = at.button("Ok", true, 116, c);
    if (c.in.pressed.Has(27)) return {true, false};
    if (ok) return {true, true};
  }
  if (c.in.pressed.Has(13)) return {true, true};
  return {};
}

}  // namespace ui::kit
