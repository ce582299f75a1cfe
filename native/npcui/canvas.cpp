// The NPC windows' own drawing helpers and text patterns.
#include "native/npcui/canvas.h"

#include <algorithm>
#include <cstdio>

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"

namespace npcui {

// Works rune by rune: a mapped rune adds its plain letters, and one without a mapping is copied as
// its source bytes. Upper-case accents have no case here, so lower-case the text first if they
// must fold too.
std::string accentFold(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (auto [r, at, size] : base::Runes(s)) {
    const char* to = nullptr;
    switch (r) {
      case U'à':
      case U'â':
      case U'ä': to = "a"; break;
      case U'ç': to = "c"; break;
      case U'é':
      case U'è':
      case U'ê':
      case U'ë': to = "e"; break;
      case U'î':
      case U'ï': to = "i"; break;
      case U'ô':
      case U'ö': to = "o"; break;
      case U'ù':
      case U'û':
      case U'ü': to = "u"; break;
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
  // Compiled on the first call and kept, so the returned reference stays valid for later calls.
  // The pattern takes one digit: in "#12" it matches "#1".
  static const base::Regex re = base::Regex::Must("#[1-9]");
  return re;
}

const base::Regex& serverTextPattern() {
  static const base::Regex re = base::Regex::Must("`SRVT:([A-Z_]+)`");
  return re;
}

void gauge(const canvas& c, int64_t used, int64_t max, double x, double y) {
  round(c, brown, x, y, 70, 10, {5, 5, 5, 5});
  if (used > 0 && max > 0) {
    // The ratio is capped at 1, so an overweight bag fills the bar without overrunning it. 50 of
    // 200 gives 17 of the 68 inner units; 1 of 200 would give 0.34 and is raised to 8, room for
    // two corners of radius 4.
    const double part = std::min(1.0, double(used) / double(max));
    round(c, hotRow, x + 1, y + 1, std::max(8.0, 68 * part), 8, {4, 4, 4, 4});
  }
  if (hit(c, x, y, 70, 10)) tip(c, std::to_string(used) + " / " + std::to_string(max) + " livres", x, y - 20);
}

void ducats(const canvas& c, double x, double y) {
  const Skin* s = c.find("DucatIcon");
  if (s && tile(c, s->tile, x, y, 14.7, 14.3)) return;
  if ((s = c.find("DucatSymbol"))) tile(c, s->tile, x, y, 14.7, 14.3);
}

void cell(const canvas& c, std::string_view prefix, const view::TileRef& icon, int64_t count, bool highlighted,
          double x, double y, double w, double h) {
  const Skin* bg = c.find(joined(prefix, "Background").view());
  // A missing skin and a tile that fails to draw both lead to the plain brown and khaki frame.
  if (!bg || !tile(c, bg->tile, x, y, w, h)) {
    fill(c, brown, x, y, w, h);
    fill(c, khaki, x + 1, y + 1, w - 2, h - 2);
  }
  fit(c, icon, 1, 1, x + 2, y + 2, w - 4, h - 4);
  if (count > 1) {
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(count));
    const std::string_view text(digits, size_t(n));
    // The backing follows the text's width but stops at the cell's inner width, w - 4.
    c.batch->Rect(0, 0, 0, 128, x + 2, y + 2, std::min(2 + measure(c, countFont, text), w - 4), 14);
    label(c, countFont, text, x + 2, y + 2, w - 4, 14);
  }
  if (highlighted) {
    const Skin* lit = c.find(joined(prefix, "Highlight").view());
    if (!lit || !tile(c, lit->tile, x, y, w, h)) c.batch->Rect(96, 60, 0, 96, x, y, w, h);
  }
}

}  // namespace npcui
