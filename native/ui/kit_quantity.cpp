// The quantity popup: a number typed or put in by its min and max buttons.
#include <algorithm>
#include <charconv>

#include "internal/base/utf8.h"
#include "native/ui/kit.h"

namespace ui::kit {
namespace {

constexpr double popupW = 175, popupH = 32;
// Ten digits reach 9,999,999,999, well inside int64_t, so typing cannot overflow the parse.
constexpr size_t maxDigits = 10;

// The whole text must be a number: empty text, trailing characters or overflow give no value.
std::optional<int64_t> number(std::string_view text) {
  int64_t n = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, n);
  if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
  return n;
}

}  // namespace

// The popup's lower right corner goes to (px, py), then the box is kept on the stage: (400, 300)
// puts its corner at (225, 268). Pricing is reset here, so a caller sets priced, unit and limit
// after this call.
void popup::start(int64_t value, int64_t lo, int64_t hi, std::function<void(int64_t)> d, double px, double py) {
  open = true;
  fresh = true;
  text = std::to_string(value);
  low = lo;
  high = hi;
  done = std::move(d);
  priced = false;
  unit = 0;
  limit = 0;
  x = std::clamp(px - popupW, 0.0, StageWidth - popupW);
  y = std::clamp(py - popupH, 0.0, StageHeight - popupH);
}

std::optional<int64_t> popup::total() const {
  const std::optional<int64_t> n = number(text);
  if (!priced || !n || *n <= 0 || unit < 0) return std::nullopt;
  // A limit of 0 or less means no limit: 10 typed with limit 3 counts 3.
  const int64_t count = limit > 0 && limit < *n ? limit : *n;
  int64_t sum = 0;
  // Checked before the plain multiplication below, where signed overflow would be undefined.
  if (unit != 0 && __builtin_mul_overflow(count, unit, &sum)) return std::nullopt;
  return count * unit;
}

void popup::draw(bool enabled, const canvas& cv) {
  drawWindow(cv, "", x, y, popupW, popupH, popupWindow);
  canvas c = cv;
  if (!enabled) {
    c.in.clicked = false;
    c.in.text = {};
    c.in.pressed.Clear();
  }
  // The digits and Backspace in the order they were typed.
  window::Walk(c.in.events, c.in.text, c.in.pressed, false, false, [&](const window::Step& st) {
    if (st.kind == window::Event::Key && st.key == window::key::Backspace && !text.empty()) {
      // After a Backspace the next digit appends: a fresh 50 becomes 5, then typing 7 gives 57.
      text.pop_back();
      fresh = false;
    }
    if (st.kind != window::Event::Typed) return;
    for (auto [r, at, size] : base::Runes(st.text)) {
      if (r < U'0' || r > U'9') continue;
      if (fresh) {
        text.clear();
        fresh = false;
      }
      if (text.size() < maxDigits) text += char(r);
    }
  });
  if (toggle(c, "", "min", false, x + 6, y + 7, 30, 18)) {
    text = std::to_string(low);
    fresh = true;
  }
  if (toggle(c, "", "max", false, x + 41, y + 7, 30, 18)) {
    text = std::to_string(high);
    fresh = true;
  }
  // Computed after typing and the min and max buttons, so the tip shows this frame's number.
  if (const std::optional<int64_t> sum = total()) {
    tip(c, "Total : " + group(*sum) + " ducats", x, y - 22 < 0 ? y + 34 : y - 22);
  }
  const Skin* input = c.find("PopupInput");
  if (!input || !tile(c, input->tile, x + 74, y + 7, 71, 18.2)) {
    fill(c, black, x + 74, y + 7, 71, 18);
    fill(c, white, x + 75, y + 8, 69, 16);
  }
  // The gold goes behind the digits to show that the next digit typed replaces them all.
  if (fresh && !text.empty()) {
    const double w = measure(c, numberFont, text);
    fill(c, gold, x + 140 - w, y + 10, w + 2, 12);
  }
  label(c, numberFont, text, x + 75, y + 7, 68, 18);
  // The button is tested first so that it is still drawn when Enter is pressed.
  if (toggle(c, "UI_PopupQuantityOk", "", false, x + 150, y + 7, 18, 18) || c.in.pressed.Has(13)) {
    // Closed before the callback runs, so a callback that calls start leaves the popup open.
    open = false;
    const std::optional<int64_t> n = number(text);
    // Moved out first: the callback may open the popup again.
    std::function<void(int64_t)> d = std::move(done);
    done = nullptr;
    if (n && d) d(*n);
    // Leaves before the cancel test, which could close a popup the callback has just reopened
    // elsewhere.
    return;
  }
  // Cancelling does not run the callback.
  if (c.in.pressed.Has(27) || (c.in.clicked && !hit(c, x, y, popupW, popupH))) open = false;
}

// Proposes the maximum. The bounds serve the min and max buttons; a typed number is not held to
// them.
void Quantity::Ask(int64_t max, std::function<void(int64_t)> done, view::Point at) {
  box.start(max, 1, max, std::move(done), at.X, at.Y);
}

void Quantity::AskOne(int64_t max, std::function<void(int64_t)> done, view::Point at) {
  box.start(1, 1, max, std::move(done), at.X, at.Y);
}

void Quantity::Draw(view::Batch& b, const SkinMap* skins, const window::Input& in) {
  if (!box.open) return;
  const Placement p = StagePlacement(in.Width, in.Height);
  // Written as a negation so that a NaN scale is turned away too.
  if (!(p.Scale > 0)) return;
  // Marks where this popup's vertices begin, so what the batch already held is not moved.
  const size_t from = b.Vertices.size();
  box.draw(true, CanvasAt(b, skins, texts, in, p));
  PlaceVertices(b.Vertices, from, p);
}

void DrawQuantity(view::Batch& b, Quantity& q, const window::Input& in) { q.Draw(b, nullptr, in); }

}  // namespace ui::kit
