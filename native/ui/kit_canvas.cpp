// The kit's canvas and its drawing primitives.
#include "native/ui/kit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"

namespace ui::kit {
namespace {

uint8_t dimmed(uint8_t v) { return uint8_t(int(v) * 7 / 10); }

view::Colour tint(const canvas& c, view::Colour col) {
  if (!c.dim) return col;
  return {dimmed(col.R), dimmed(col.G), dimmed(col.B), col.A};
}

ui::Face faceOf(const font& f) { return {f.size, f.bold}; }

}  // namespace

font StyleFont(int style) {
  static constexpr font table[10] = {
      {10, false, brown, 0}, {10, true, brown, 0},  {10, false, brown, 1},
      {10, false, white, 1}, {10, true, {234, 232, 223, 255}, 0},
      {10, false, white, 0}, {10, false, brown, 2}, {11, true, white, 2},
      {11, true, brown, 2},  {13, true, brown, 0},
  };
  return style >= 0 && style < 10 ? table[style] : table[0];
}

const Skin* canvas::find(std::string_view name) const {
  if (!skins) return nullptr;
  auto it = skins->find(name);
  return it == skins->end() ? nullptr : &it->second;
}

canvas canvas::inert() const {
  canvas c = *this;
  c.in = pointer{};
  return c;
}

canvas canvas::within(double x, double y, double scale) const {
  canvas c = *this;
  c.at = {at.X + x * at.Scale, at.Y + y * at.Scale, at.Scale * scale};
  if (input && in.present) {
    c.in = StagePointer(*input, c.at, true);
  } else {
    c.in.x = (in.x - x) / scale;
    c.in.y = (in.y - y) / scale;
  }
  return c;
}

imaging::Image cornerMask() {
  auto m = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 70, 70));
  if (!m) return {};
  for (int py = 0; py < 70; ++py) {
    for (int px = 0; px < 70; ++px) {
      int coverage = 16;
      if (px < 64 && py < 64) {
        coverage = 0;
        for (int k = 0; k < 4; ++k) {
          for (int l = 0; l < 4; ++l) {
            const double sx = px + (k + 0.5) / 4 - 64, sy = py + (l + 0.5) / 4 - 64;
            if (sx * sx + sy * sy <= 4096) ++coverage;
          }
        }
      }
      const auto v = uint8_t(coverage * 255 / 16);
      m->Set(px, py, {v, v, v, v});
    }
  }
  return m->Freeze();
}

bool hit(const canvas& c, double x, double y, double w, double h) {
  return c.in.present && x <= c.in.x && c.in.x < x + w && y <= c.in.y && c.in.y < y + h;
}

void fill(const canvas& c, view::Colour col, double x, double y, double w, double h) {
  if (!(w > 0 && h > 0)) return;
  c.batch->Rect(tint(c, col), c.placed(x, y, w, h));
}

bool tile(const canvas& c, const view::TileRef& t, double x, double y, double w, double h) {
  if (!t) return false;
  const size_t from = c.batch->Vertices.size();
  c.batch->TintedPicture(t, white, c.placed(x, y, w, h));
  if (c.dim) {
    std::vector<float>& v = c.batch->Vertices;
    for (size_t i = from; i + 8 <= v.size(); i += 8) v[i + 4] = v[i + 5] = v[i + 6] = 0.7f;
  }
  return true;
}

void fit(const canvas& c, const view::TileRef& t, double tw, double th, double x, double y, double w, double h) {
  if (!t || !(tw > 0) || !(th > 0)) return;
  const double s = std::min(w / tw, h / th);
  tile(c, t, x + (w - tw * s) / 2, y + (h - th * s) / 2, tw * s, th * s);
}

void round(const canvas& c, view::Colour col, double x, double y, double w, double h,
           const std::array<double, 4>& radius) {
  if (!(w > 0 && h > 0)) return;
  const Skin* corner = c.find("corner");
  if (!corner || !corner->tile) {
    fill(c, col, x, y, w, h);
    return;
  }
  const double limit = std::min(w / 2, h / 2);
  std::array<double, 4> r{};
  for (int i = 0; i < 4; ++i) r[i] = std::clamp(radius[i], 0.0, limit);
  const double top = std::max(r[0], r[1]), bottom = std::max(r[2], r[3]);
  fill(c, col, x + r[0], y, w - r[0] - r[1], top);
  fill(c, col, x, y + r[0], r[0], top - r[0]);
  fill(c, col, x + w - r[1], y + r[1], r[1], top - r[1]);
  fill(c, col, x, y + top, w, h - top - bottom);
  fill(c, col, x + r[3], y + h - bottom, w - r[3] - r[2], bottom);
  fill(c, col, x, y + h - bottom, r[3], bottom - r[3]);
  fill(c, col, x + w - r[2], y + h - bottom, r[2], bottom - r[2]);
  const view::Colour t = tint(c, col);
  const struct {
    double x, y, sx, sy;
  } corners[4] = {{x, y, 1, 1}, {x + w, y, -1, 1}, {x + w, y + h, -1, -1}, {x, y + h, 1, -1}};
  for (int i = 0; i < 4; ++i) {
    if (r[i] > 0) {
      const double s = r[i] / 64;
      c.batch->Sprite(corner->tile, t, c.placed({corners[i].x, corners[i].y}), corners[i].sx * s * c.at.Scale,
                      corners[i].sy * s * c.at.Scale);
    }
  }
}

void drawWindow(const canvas& c, std::string_view title, double x, double y, double w, double h,
                const windowStyle& st) {
  round(c, st.outer, x, y, w, h, st.radius);
  const double b = st.border;
  std::array<double, 4> inner{};
  for (int i = 0; i < 4; ++i) inner[i] = std::max(0.0, st.radius[i] - b);
  round(c, st.inner, x + b, y + b, w - 2 * b, h - 2 * b, inner);
  round(c, st.title, x + b, y + b, w - 2 * b, st.titleHeight,
        {std::max(0.0, st.radius[0] - b), std::max(0.0, st.radius[1] - b), 0, 0});
  if (!title.empty()) label(c, st.titleFont, title, x + 5, y + 5, w - 10, 25);
}

double measured(const view::Batch& b, ui::TextCache* texts, ui::Face f, std::string_view s) {
  return texts ? texts->Width(b, f, s) : ui::Width(b, f, s);
}

const ui::Cut& fitted(const view::Batch& b, ui::TextCache* texts, ui::Face f, std::string_view s, double width,
                      double room, ui::Cut& local) {
  if (texts) return texts->Fit(b, f, s, width, room);
  local = ui::CutText(b, f, s, width, room);
  return local;
}

double aligned(int align, double x, double w, double width, double pad) {
  if (align == 1) return x + (w - width) / 2;
  if (align == 2) return x + (w - pad - width);
  return x + pad;
}

void ink(view::Batch& b, ui::Face f, view::Colour col, std::string_view text, view::Point pen) {
  if (f.Bold) {
    b.Bold(text, col, pen, f.Size / 16);
  } else {
    b.Label(text, col, pen, f.Size / 16);
  }
}

void ink(const canvas& c, ui::Face f, view::Colour col, std::string_view text, view::Point pen) {
  ink(*c.batch, {f.Size * c.at.Scale, f.Bold}, col, text, c.placed(pen));
}

double measure(const canvas& c, const font& f, std::string_view text) {
  return measured(*c.batch, c.texts, faceOf(f), text);
}

void write(const canvas& c, const font& f, std::string_view text, double x, double y) {
  ink(c, faceOf(f), tint(c, f.col), text, {x, y + 2 - 0.0575 * f.size});
}

double label(const canvas& c, const font& f, std::string_view text, double x, double y, double w, double) {
  // Cut with "..." to fit 4 units inside the box; kept, so that an
  // unchanged label is neither measured nor cut again.
  ui::Cut local;
  const ui::Cut& cut = fitted(*c.batch, c.texts, faceOf(f), text, w - 4, w - 4, local);
  write(c, f, cut.Text, aligned(f.align, x, w, cut.Width, 2), y + 1);
  return cut.Width;
}

const std::vector<std::string>& wrap(const canvas& c, const font& f, std::string_view text, double width) {
  return c.texts->Wrap(*c.batch, faceOf(f), text, width, ui::WrapRule::Paragraphs);
}

bool skin(const canvas& c, std::string_view base, double x, double y, double w, double h) {
  const Skin* left = c.find(joined(base, ".l").view());
  if (!left) return false;
  const Skin* mid = c.find(joined(base, ".m").view());
  const Skin* right = c.find(joined(base, ".r").view());
  const double lw = left->w * h / std::max(left->h, 1.0);
  const double rw = right ? right->w * h / std::max(right->h, 1.0) : 0;
  if (mid && w > lw + rw) tile(c, mid->tile, x + lw - 0.5, y, w - lw - rw + 1, h);
  tile(c, left->tile, x, y, lw, h);
  if (right) tile(c, right->tile, x + w - rw, y, rw, h);
  return true;
}

double roundHalf(double v) { return std::round(v); }

bool button(const canvas& cv, std::string_view caption, bool enabled, double x, double y, double w, double h) {
  canvas c = cv;
  const bool hovered = enabled && hit(c, x, y, w, h);
  if (!enabled) c.dim = true;
  const bool down = hovered && c.in.left;
  if (!skin(c, down ? "ButtonCraftDown" : "ButtonCraftUp", x, y, w, h)) {
    round(c, white, x, y, w, h, {h / 2, h / 2, h / 2, h / 2});
    round(c, down ? brown : orange, x + 1, y, w - 2, h - 2, {h / 2, h / 2, h / 2, h / 2});
  }
  label(c, buttonFont, caption, x, y + (h - roundHalf(1.215 * 11)) / 2 - 4, w, 20);
  return hovered && c.in.clicked;
}

bool toggle(const canvas& c, std::string_view icon, std::string_view caption, bool selected, double x, double y,
            double w, double h) {
  const bool hovered = hit(c, x, y, w, h);
  const bool down = selected || (hovered && c.in.left);
  if (!skin(c, down ? "ButtonToggleDown" : "ButtonToggleUp", x, y, w, h)) {
    round(c, down ? view::Colour{204, 204, 204, 255} : view::Colour{78, 64, 40, 255}, x, y, w, h, {4, 4, 4, 4});
    round(c, down ? brown : orange, x + 1, y + 1, w - 2, h - 2, {3, 3, 3, 3});
  }
  if (!icon.empty()) {
    if (const Skin* s = c.find(icon); s && s->sized) tile(c, s->tile, x + (w - s->w) / 2, y + (h - s->h) / 2, s->w, s->h);
  }
  if (!caption.empty()) label(c, smallButtonFont, caption, x, y + (h - roundHalf(1.215 * 10)) / 2 - 4, w, 20);
  return hovered && c.in.clicked;
}

bool close(const canvas& c, double x, double y) {
  const bool hovered = hit(c, x - 3, y - 3, 18, 18);
  if (!skin(c, hovered && c.in.left ? "ButtonCloseDown" : "ButtonCloseUp", x, y, 12, 12)) {
    fill(c, orange, x, y, 12, 12);
    label(c, {10, true, white, 1}, "x", x - 4, y - 4, 20, 20);
  }
  if (c.in.pressed.Has(27)) return true;
  return hovered && c.in.clicked;
}

int64_t scroller(const canvas& c, int64_t first, int64_t max, int64_t visible, int64_t wheel, double x, double y,
                 double h) {
  const int64_t m = std::max<int64_t>(max, 0);
  first = std::clamp<int64_t>(first - wheel, 0, m);
  if (c.in.clicked) {
    if (hit(c, x, y, 12, 12)) first = std::max<int64_t>(first - 1, 0);
    if (hit(c, x, y + h - 12, 12, 12)) first = std::min(first + 1, m);
  }
  const double t = h - 24;
  const double k = ScrollThumb(t, double(visible), double(visible + m));
  if (m > 0 && c.in.left && hit(c, x, y + 12, 12, t)) {
    const double at = 0.5 + (c.in.y - y - 12 - k / 2) / std::max(1.0, t - k) * double(m);
    first = std::clamp<int64_t>(int64_t(std::trunc(at)), 0, m);
  }
  fill(c, sage, x, y + 12, 12, t);
  const Skin* up = c.find("ScrollBarUpArrow");
  if (!up || !tile(c, up->tile, x, y, 12, 12)) fill(c, sage, x, y, 12, 12);
  const Skin* down = c.find("ScrollBarDownArrow");
  if (!down || !tile(c, down->tile, x, y + h - 12, 12, 12)) fill(c, sage, x, y + h - 12, 12, 12);
  if (m > 0) round(c, brown, x + 1, y + 12 + (t - k) * double(first) / double(m), 10, k, {2, 2, 2, 2});
  return first;
}

void tip(const canvas& c, std::string_view text, double x, double y) { tip(c, kitTip, text, x, y); }

void combo(const canvas& c, const font& f, std::string_view text, double x, double y, double w) {
  if (!skin(c, "ComboBoxNormal", x, y, w, 20)) {
    round(c, tan, x, y, w, 20, {4, 4, 4, 4});
    round(c, white, x + 1, y + 1, w - 2, 18, {3, 3, 3, 3});
  }
  label(c, f, text, x + 4, y, w - 24, 20);
  const Skin* icon = c.find("ComboBoxButtonNormalIcon");
  if (!icon || !tile(c, icon->tile, x + w - 14, y + 6, 8, 8)) label(c, {10, false, brown, 1}, "v", x + w - 20, y, 20, 20);
}

double within(double at, double size, double lo, double hi) { return std::max(lo, std::min(at, hi - size)); }

bool edit(std::string& text, std::string_view typed, bool erase, size_t most) {
  const size_t before = text.size();
  bool erased = false;
  if (erase && !text.empty()) {
    text.resize(text.size() - std::max<size_t>(base::DecodeLastRune(text, text.size()).size, 1));
    erased = true;
  }
  size_t count = typed.empty() ? 0 : base::RuneCount(text);
  for (size_t at = 0; at < typed.size() && count < most;) {
    const base::Decoded d = base::DecodeRune(typed, at);
    const size_t n = std::max<size_t>(d.size, 1);
    if (!(d.rune == base::RuneError && n == 1) && base::IsPrint(d.rune)) {
      text.append(typed.substr(at, n));
      ++count;
    }
    at += n;
  }
  return erased || text.size() != before;
}

std::string group(int64_t n) {
  // The magnitude as unsigned, so that the smallest value has one too.
  uint64_t m = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
  const std::string digits = std::to_string(m);
  std::string out = n < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

}  // namespace ui::kit
