// Notice text wrapping and drawing, and the shared OK box of the level-up
// popups and the server notice.
#include "native/panels/notice.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "internal/base/utf8.h"
#include "native/panels/canvas.h"

namespace panels {
namespace {

// One character of a line being wrapped; the text points into its run.
struct glyph {
  std::string_view text;
  bool bold = false, underline = false, blue = false;
  double advance = 0;
};

// These bytes have static storage, so a glyph that shows U+FFFD stays valid although its text
// doesn't point into a run.
constexpr std::string_view replacement = "\xEF\xBF\xBD";

// Starts a new run only where bold, underline or blue changes, so neighbouring runs always differ
// even when the input split one style in two. An empty span gives a line with no runs and width 0,
// which is how a blank line comes out.
NoticeLine emit(std::span<const glyph> gs) {
  NoticeLine l;
  for (const glyph& g : gs) {
    if (l.Runs.empty() || l.Runs.back().Bold != g.bold || l.Runs.back().Underline != g.underline ||
        l.Runs.back().Blue != g.blue) {
      l.Runs.push_back({"", g.bold, g.underline, g.blue});
    }
    l.Runs.back().Text += g.text;
    l.Width += g.advance;
    l.Text += g.text;
  }
  return l;
}

// Replaces every "%1" and "%2" in one pass.
std::string fill(std::string_view s, std::string_view p1, std::string_view p2) { return substitute(s, p1, p2, "%3"); }

// The shared OK box: over a darkened client area, on the stage; the body
// draws from its first line's y with a canvas that has no input.
void drawAskOK(const Panel& p, view::Batch& b, bool hover, std::string_view art, std::string_view title,
               const std::function<void(double, const canvas&)>& body, double L, const window::Input& in) {
  const double W = double(in.Width), H = double(in.Height);
  // The 742 x 557 stage is fitted by the smaller ratio, centred across and flush with the bottom.
  // A 1484 x 1200 client gives s = 2, ox = 0 and oy = 86.
  const double s = std::min(W / 742, H / 557);
  if (s <= 0) return;
  const double ox = (W - 742 * s) / 2, oy = H - 557 * s;
  static const window::Input none{};
  const canvas c{&b, 0, 0, false, &none, s, ox, oy, p.measured.get()};
  b.Rect(palette::halfBlack, {0, 0, W, H});
  // The veil above is in client pixels. Everything from this index on is in stage units and is
  // scaled by the loop at the end, so the veil has to be added first.
  const size_t from = b.Vertices.size();
  // L lifts the top and lowers the bottom alike, so the box grows around its middle: L = 21 gives
  // top 204 and height 149.
  const double top = 225 - L, h = 107 + 2 * L;
  if (const view::TileRef picture = p.background(art)) {
    // Only the thin slice from 50/107 to 51/107 of the picture is stretched, over the 2 * L extra
    // units; the parts of 50 and 57 units keep their height. With L = 7 the bands are 50 + 14 + 57
    // = 121 high, which equals h.
    if (art == "JobLevel" && L > 0) {
      b.PictureBand(picture, 203, top, 336, 50, 0, 50.0 / 107);
      b.PictureBand(picture, 203, top + 50, 336, 2 * L, 50.0 / 107, 51.0 / 107);
      b.PictureBand(picture, 203, top + 50 + 2 * L, 336, 57, 50.0 / 107, 1);
    } else {
      b.Picture(picture, 203, top, 336, h);
    }
  } else {
    c.rect(palette::white, 203, top, 336, h);
    c.rect(palette::paleKhaki, 206, top + 3, 330, h - 6);
    c.rect(palette::ink, 206, top + 3, 330, 22);
  }
  c.write(titleFont, title, 208, top + 5, 326);
  body(top + 35, c);
  const std::string_view ok = p.statText("OK", "Ok");
  // The button's rectangle must agree with JobLevelOK, PlayerLevelOK and NoticeOK, which repeat
  // 322, 298, 100 and 18 with their own lift.
  if (const view::TileRef button = p.background(hover ? "JobOkDown" : "JobOkUp")) {
    b.Picture(button, 322, 298 + L, 100, 18);
    fontStyle f = regularFont;
    f.colour = palette::white;
    c.caption(f, ok, 322, 298 + L, 100, 18);
  } else {
    c.button(ok, 322, 298 + L, 100, 18);
  }
  // A vertex takes eight floats with x and y first; the other six are left alone.
  for (size_t v = from; v + 1 < b.Vertices.size(); v += 8) {
    b.Vertices[v] = float(b.Vertices[v] * s + ox);
    b.Vertices[v + 1] = float(b.Vertices[v + 1] * s + oy);
  }
}

void drawLevelNotice(const Panel& p, view::Batch& b, bool hover, std::string_view art, std::string_view text, double L,
                     const window::Input& in) {
  drawAskOK(
      p, b, hover, art, p.statText("INFORMATIONS", "Informations"),
      [&](double y, const canvas& c) {
        size_t from = 0;
        for (;;) {
          // The texts mark a break with a backslash followed by the letter n, two characters,
          // hence the + 2 below. A piece that wraps to nothing still moves y down by 14, so
          // doubled marks leave a blank row.
          const size_t cut = text.find("\\n", from);
          const std::string_view piece = text.substr(from, cut == std::string_view::npos ? cut : cut - from);
          const std::vector<std::string>& lines = c.wrap(mediumFont, piece, 310);
          if (lines.empty()) y += 14;
          for (const std::string& line : lines) {
            c.caption(mediumFont, line, 216, y, 310, 18);
            y += 14;
          }
          if (cut == std::string_view::npos) break;
          from = cut + 2;
        }
      },
      L, in);
}

}  // namespace

void NoticeLine::Draw(view::Batch& b, double x, double y, double scale, double thickness, view::Colour colour) const {
  for (const online::NoticeRun& r : Runs) {
    const view::Colour c = r.Blue ? view::Colour{0, 0, 255, 255} : colour;
    if (r.Bold) {
      b.Bold(r.Text, c, {x, y}, scale);
    } else {
      b.Label(r.Text, c, {x, y}, scale);
    }
    // The advance is measured from the batch here, so drawing doesn't depend on Width. The bar's
    // offset grows with scale, but its thickness is used as given.
    const double advance = (r.Bold ? b.BoldWidth(r.Text) : b.Width(r.Text)) * scale;
    if (r.Underline) b.Rect(c, {x, y + 18 * scale, advance, thickness});
    x += advance;
  }
}

// Greedy wrapping, one character at a time. The pending line, its width and the last space outlive
// the loop over runs, so a word may cross from one style to another and still move down whole.
std::vector<NoticeLine> WrapNotice(std::span<const online::NoticeRun> runs, const Measure& regular, const Measure& bold,
                                   double width) {
  std::vector<NoticeLine> out;
  std::vector<glyph> line;
  double sum = 0;
  std::optional<size_t> space;
  for (const online::NoticeRun& run : runs) {
    const Measure& measure = run.Bold ? bold : regular;
    const std::string_view text = run.Text;
    for (size_t pos = 0; pos < text.size();) {
      const base::Decoded d = base::DecodeRune(text, pos);
      // At least one byte is consumed, so the loop always advances.
      const size_t size = std::max<size_t>(d.size, 1);
      std::string_view c = text.substr(pos, size);
      pos += size;
      if (d.rune == 0xFFFD) c = replacement;
      if (d.rune == '\r') continue;
      if (d.rune == '\n') {
        out.push_back(emit(line));
        line.clear();
        sum = 0;
        space.reset();
        continue;
      }
      const double a = measure(c);
      // An empty line accepts any character, which lets an over-wide one through without an empty
      // line before it.
      if (sum + a > width && !line.empty()) {
        sum = 0;
        // The space that overflows is itself the break and is dropped, so the next line doesn't
        // begin with it.
        if (d.rune == ' ') {
          out.push_back(emit(line));
          line.clear();
          space.reset();
          continue;
        }
        if (!space) {
          out.push_back(emit(line));
          line.clear();
        } else {
          // Breaks at the last space, which goes to neither line. With ten units a character and
          // width 100, "abcd efghijk" overflows at "j": "abcd" is emitted, "efghi" stays with sum
          // 50, and "j" then makes it 60.
          out.push_back(emit(std::span(line).first(*space)));
          line.erase(line.begin(), line.begin() + ptrdiff_t(*space) + 1);
          for (const glyph& g : line) sum += g.advance;
          // The word carried down can still be too wide together with the new character, as when
          // "b" is followed by one of width 150. It then gets its own line.
          if (sum + a > width) {
            out.push_back(emit(line));
            line.clear();
            sum = 0;
          }
        }
        // What remains came after the last space, so it holds none, and the old index would be
        // stale.
        space.reset();
      }
      line.push_back({c, run.Bold, run.Underline, run.Blue, a});
      if (d.rune == ' ') space = line.size() - 1;
      sum += a;
    }
  }
  // Runs unconditionally, so empty input gives one blank line and a final line feed leaves a blank
  // line after it.
  out.push_back(emit(line));
  return out;
}

bool NoticeOK(double x, double y, size_t n) {
  // Must equal the lift DrawNotice passes. The count is held between 1 and noticeLines before the
  // subtraction, so 0 can't wrap round: 40 lines count as 32 and lift by 217, which puts the
  // button at 515.
  const double lift = 7.0 * double(std::max<size_t>(std::min(n, noticeLines), 1) - 1);
  return JobLevelOK(x, y - lift);
}

bool JobLevelOK(double x, double y) { return 322 <= x && x < 422 && 298 <= y && y < 316; }

// 21 is the lift DrawPlayerLevel passes; the two must change together.
bool PlayerLevelOK(double x, double y) { return JobLevelOK(x, y - 21); }

void Panel::DrawJobLevel(view::Batch& b, const online::JobLevelUp& event, bool hover, const window::Input& in) {
  const std::string text =
      fill(statText("NEW_JOB_LEVEL", "Ton métier %1 passe niveau %2."), jobName(event.ID), number(event.Level));
  drawLevelNotice(*this, b, hover, "JobLevel", text, 0, in);
}

void Panel::DrawPlayerLevel(view::Batch& b, int64_t level, bool hover, const window::Input& in) {
  const std::string text = fill(statText("NEW_LEVEL", "Tu passes niveau %1"), number(level), "%2");
  drawLevelNotice(*this, b, hover, "LevelUp", text, 21, in);
}

void Panel::DrawNotice(view::Batch& b, std::string_view title, std::span<const NoticeLine> lines, bool hover,
                       const window::Input& in) {
  // Leaves before the veil is drawn, and keeps n - 1 below from wrapping round.
  if (lines.empty()) return;
  const size_t n = std::min(lines.size(), noticeLines);
  drawAskOK(
      *this, b, hover, "JobLevel", title,
      [&](double y0, const canvas& c) {
        const double k = 11.0 / 16;
        for (size_t i = 0; i < n; ++i) {
          // Width was measured at scale 1, so it is multiplied by k before centring in the 310
          // units: a width of 160 becomes 110 and starts at 316 before snapping.
          const double x = c.snap(216 + (310 - lines[i].Width * k) / 2, c.ox);
          const double base = c.snap(y0 + 14 * double(i) + 13.380303125, c.oy);
          // Draws straight into the batch, not through c, but the vertices still land after the
          // veil and are scaled with the rest of the box.
          lines[i].Draw(b, x, base - 17 * k, k, 1, palette::ink);
        }
      },
      7.0 * double(n - 1), in);
}

}  // namespace panels
