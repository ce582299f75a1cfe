// The drawing primitives of the NPC windows and the kit.
#include "native/npcui/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"

namespace npcui {
namespace {

// A skin name made of two parts, built on the stack so that drawing never
// allocates a key.
class joined {
 public:
  joined(std::string_view a, std::string_view b) {
    if (a.size() + b.size() > sizeof(buf_)) return;
    std::memcpy(buf_, a.data(), a.size());
    std::memcpy(buf_ + a.size(), b.data(), b.size());
    n_ = a.size() + b.size();
    ok_ = true;
  }
  std::string_view view() const { return ok_ ? std::string_view(buf_, n_) : std::string_view(); }
  bool ok() const { return ok_; }

 private:
  char buf_[96];
  size_t n_ = 0;
  bool ok_ = false;
};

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
  c.in.x = c.in.y = -1;
  c.in.left = c.in.clicked = false;
  c.in.pressed.Clear();
  c.in.text = {};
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

std::string accentFold(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (auto [r, at, size] : base::Runes(s)) {
    const char* to = nullptr;
    switch (r) {
      case U'à': case U'â': case U'ä': to = "a"; break;
      case U'ç': to = "c"; break;
      case U'é': case U'è': case U'ê': case U'ë': to = "e"; break;
      case U'î': case U'ï': to = "i"; break;
      case U'ô': case U'ö': to = "o"; break;
      case U'ù': case U'û': case U'ü': to = "u"; break;
      case U'œ': to = "oe"; break;
      default: break;
    }
    if (to) {
      out += to;
    } else {
      out.append(s.substr(at, size));
    }
  }
  return out;
}

const base::Regex& placeholderPattern() {
  static const base::Regex re = base::Regex::Must("#[1-9]");
  return re;
}

const base::Regex& serverTextPattern() {
  static const base::Regex re = base::Regex::Must("`SRVT:([A-Z_]+)`");
  return re;
}

bool hit(const canvas& c, double x, double y, double w, double h) {
  return x <= c.in.x && c.in.x < x + w && y <= c.in.y && c.in.y < y + h;
}

void fill(const canvas& c, view::Colour col, double x, double y, double w, double h) {
  if (!(w > 0 && h > 0)) return;
  c.batch->Rect(tint(c, col), {x, y, w, h});
}

bool tile(const canvas& c, const view::TileRef& t, double x, double y, double w, double h) {
  if (!t) return false;
  const size_t from = c.batch->Vertices.size();
  c.batch->TintedPicture(t, white, {x, y, w, h});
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
      c.batch->Sprite(corner->tile, t, {corners[i].x, corners[i].y}, corners[i].sx * s, corners[i].sy * s);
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

double measure(const canvas& c, const font& f, std::string_view text) {
  return c.texts ? c.texts->Width(*c.batch, faceOf(f), text) : ui::Width(*c.batch, faceOf(f), text);
}

void write(const canvas& c, const font& f, std::string_view text, double x, double y) {
  const view::Colour col = tint(c, f.col);
  const view::Point pen{x, y + 2 - 0.0575 * f.size};
  if (f.bold) {
    c.batch->Bold(text, col, pen, f.size / 16);
  } else {
    c.batch->Label(text, col, pen, f.size / 16);
  }
}

double label(const canvas& c, const font& f, std::string_view text, double x, double y, double w, double) {
  // Cut with "..." to fit 4 units inside the box; kept, so that an
  // unchanged label is neither measured nor cut again.
  ui::Cut local;
  const ui::Cut* cut = nullptr;
  if (c.texts) {
    cut = &c.texts->Fit(*c.batch, faceOf(f), text, w - 4, w - 4);
  } else {
    local = ui::CutText(*c.batch, faceOf(f), text, w - 4, w - 4);
    cut = &local;
  }
  const double width = cut->Width;
  double px = x + 2;
  if (f.align == 1) {
    px = x + (w - width) / 2;
  } else if (f.align == 2) {
    px = x + w - 2 - width;
  }
  write(c, f, cut->Text, px, y + 1);
  return width;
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
  const double k = std::max(8.0, double(visible) * t / double(std::max<int64_t>(1, visible + m)));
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

void gauge(const canvas& c, int64_t used, int64_t max, double x, double y) {
  round(c, brown, x, y, 70, 10, {5, 5, 5, 5});
  if (used > 0 && max > 0) {
    const double part = std::min(1.0, double(used) / double(max));
    round(c, {255, 102, 0, 255}, x + 1, y + 1, std::max(8.0, 68 * part), 8, {4, 4, 4, 4});
  }
  if (hit(c, x, y, 70, 10)) tip(c, std::to_string(used) + " / " + std::to_string(max) + " livres", x, y - 20);
}

void tip(const canvas& cv, std::string_view text, double x, double y) {
  if (text.empty()) return;
  canvas c = cv;
  c.dim = false;
  const double w = measure(c, tipFont, text);
  const double at = std::max(0.0, std::min(x, StageWidth - (8 + w)));
  c.batch->Rect(shadow, {at, y, 8 + w, 16});
  write(c, tipFont, text, at + 4, y + 1);
}

void ducats(const canvas& c, double x, double y) {
  const Skin* s = c.find("DucatIcon");
  if (s && tile(c, s->tile, x, y, 14.7, 14.3)) return;
  if ((s = c.find("DucatSymbol"))) tile(c, s->tile, x, y, 14.7, 14.3);
}

void cell(const canvas& c, std::string_view prefix, const view::TileRef& icon, int64_t count, bool highlighted,
          double x, double y, double w, double h) {
  const Skin* bg = c.find(joined(prefix, "Background").view());
  if (!bg || !tile(c, bg->tile, x, y, w, h)) {
    fill(c, brown, x, y, w, h);
    fill(c, khaki, x + 1, y + 1, w - 2, h - 2);
  }
  fit(c, icon, 1, 1, x + 2, y + 2, w - 4, h - 4);
  if (count > 1) {
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(count));
    const std::string_view text(digits, size_t(n));
    c.batch->Rect(0, 0, 0, 128, x + 2, y + 2, std::min(2 + measure(c, countFont, text), w - 4), 14);
    label(c, countFont, text, x + 2, y + 2, w - 4, 14);
  }
  if (highlighted) {
    const Skin* lit = c.find(joined(prefix, "Highlight").view());
    if (!lit || !tile(c, lit->tile, x, y, w, h)) c.batch->Rect(96, 60, 0, 96, x, y, w, h);
  }
}

void combo(const canvas& c, const font& f, std::string_view text, double x, double y, double w) {
  if (!skin(c, "ComboBoxNormal", x, y, w, 20)) {
    round(c, tan, x, y, w, 20, {4, 4, 4, 4});
    round(c, white, x + 1, y + 1, w - 2, 18, {3, 3, 3, 3});
  }
  label(c, f, text, x + 4, y, w - 24, 20);
  const Skin* icon = c.find("ComboBoxButtonNormalIcon");
  if (!icon || !tile(c, icon->tile, x + w - 14, y + 6, 8, 8)) label(c, {10, false, brown, 1}, "v", x + w - 20, y, 20, 20);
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

}  // namespace npcui
