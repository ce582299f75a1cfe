#include "native/panels/notice.h"

#include <algorithm>
#include <optional>

#include "internal/base/utf8.h"

namespace panels {
namespace {

struct glyph {
  online::NoticeRun style;
  double advance = 0;
};

NoticeLine emit(std::span<const glyph> gs) {
  NoticeLine l;
  for (const glyph& g : gs) {
    const auto& s = g.style;
    if (l.Runs.empty() || l.Runs.back().Bold != s.Bold || l.Runs.back().Underline != s.Underline ||
        l.Runs.back().Blue != s.Blue) {
      l.Runs.push_back({"", s.Bold, s.Underline, s.Blue});
    }
    l.Runs.back().Text += s.Text;
    l.Width += g.advance;
    l.Text += s.Text;
  }
  return l;
}

}  // namespace

std::vector<NoticeLine> WrapNotice(std::span<const online::NoticeRun> runs, const Measure& regular,
                                   const Measure& bold, double width) {
  std::vector<NoticeLine> out;
  std::vector<glyph> line;
  double sum = 0;
  std::optional<size_t> space;
  for (const online::NoticeRun& run : runs) {
    const Measure& measure = run.Bold ? bold : regular;
    for (size_t pos = 0; pos < run.Text.size();) {
      const base::Decoded d = base::DecodeRune(run.Text, pos);
      const std::string c = run.Text.substr(pos, d.size);
      pos += d.size;
      if (d.rune == '\r') continue;
      if (d.rune == '\n') {
        out.push_back(emit(line));
        line.clear();
        sum = 0;
        space.reset();
        continue;
      }
      const double a = measure(c);
      if (sum + a > width && !line.empty()) {
        sum = 0;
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
          out.push_back(emit(std::span(line).first(*space)));
          line.erase(line.begin(), line.begin() + ptrdiff_t(*space) + 1);
          for (const glyph& g : line) sum += g.advance;
          if (sum + a > width) {
            out.push_back(emit(line));
            line.clear();
            sum = 0;
          }
        }
        space.reset();
      }
      line.push_back({{c, run.Bold, run.Underline, run.Blue}, a});
      if (d.rune == ' ') space = line.size() - 1;
      sum += a;
    }
  }
  out.push_back(emit(line));
  return out;
}

bool NoticeOK(double x, double y, size_t n) {
  const double lift = 7.0 * double(std::max<size_t>(std::min(n, noticeLines), 1) - 1);
  return 322 <= x && x < 422 && 298 <= y - lift && y - lift < 316;
}

void DrawNotice(view::Batch& b, std::string_view title, std::span<const NoticeLine> lines, bool hover,
                const window::Input& in) {
  if (lines.empty()) return;
  const double W = double(in.Width), H = double(in.Height);
  const double s = std::min(W / 742, H / 557);
  if (s <= 0) return;
  const double ox = (W - 742 * s) / 2, oy = H - 557 * s;
  const size_t n = std::min(lines.size(), noticeLines);
  const double lift = 7.0 * double(n - 1);
  b.Rect(0, 0, 0, 128, 0, 0, W, H);
  const size_t from = b.Vertices.size();
  const double top = 225 - lift, h = 107 + 2 * lift;
  b.Rect(255, 255, 255, 255, 203, top, 336, h);
  b.Rect(240, 234, 204, 255, 206, top + 3, 330, h - 6);
  b.Rect(59, 51, 39, 255, 206, top + 3, 330, 22);
  b.Bold(title, view::Colour{255, 255, 255, 255}, {208, top + 5}, 1);
  const double k = 11.0 / 16;
  for (size_t i = 0; i < n; ++i) {
    double x = 216 + (310 - lines[i].Width * k) / 2;
    const double y = top + 35 + 14 * double(i) + 13.380303125 - 17 * k;
    for (const online::NoticeRun& r : lines[i].Runs) {
      const view::Colour c = r.Blue ? view::Colour{0, 0, 255, 255} : view::Colour{59, 51, 39, 255};
      if (r.Bold) {
        b.Bold(r.Text, c, {x, y}, k);
      } else {
        b.Label(r.Text, c, {x, y}, k);
      }
      const double advance = (r.Bold ? b.BoldWidth(r.Text) : b.Width(r.Text)) * k;
      if (r.Underline) b.Rect(c.R, c.G, c.B, c.A, x, y + 18 * k, advance, 1);
      x += advance;
    }
  }
  const double by = 298 + lift;
  b.Rect(hover ? view::Colour{41, 35, 3, 255} : view::Colour{59, 51, 39, 255}, {322, by, 100, 18});
  b.Label("Ok", view::Colour{255, 255, 255, 255}, {372 - b.Width("Ok") / 2, by + 2}, 1);
  // Everything after the veil is in stage units: map it to the window.
  for (size_t v = from; v + 1 < b.Vertices.size(); v += 8) {
    b.Vertices[v] = float(b.Vertices[v] * s + ox);
    b.Vertices[v + 1] = float(b.Vertices[v + 1] * s + oy);
  }
}

}  // namespace panels
