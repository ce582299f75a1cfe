// The text layout: widths summed from the glyph advances, the cut, the
// three wraps and the store that keeps them.
#include "native/ui/text.h"

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"

namespace ui {
namespace {

constexpr std::string_view dots = "...";

// A bold face falls back to the regular glyphs when there is no bold table. The result may still
// be null, which advance counts as no width.
const view::GlyphMap* glyphsOf(const view::Batch& b, Face f) {
  auto [regular, bold] = b.Glyphs();
  return f.Bold && bold ? bold : regular;
}

double advance(const view::GlyphMap* g, char32_t r) {
  if (!g) return 0;
  auto it = g->find(r);
  if (it == g->end()) it = g->find(U'?');
  return it == g->end() ? 0 : it->second.advance;
}

// The sum is in design units; callers apply Size / 16 themselves, so one sum can be compared at
// any size.
double sum(const view::GlyphMap* g, std::string_view s) {
  double w = 0;
  for (auto [r, at, size] : base::Runes(s)) w += advance(g, r);
  return w;
}

// The next word of s from pos: its bounds and the sum of its advances; an
// empty word at the end.
struct word {
  size_t from = 0, to = 0;
  double sum = 0;
};
// Leading blanks are skipped without being measured, so a run of them ends up as the single space
// that wrapRun puts between words. Equal bounds tell the caller that no word is left.
word nextWord(const view::GlyphMap* g, std::string_view s, size_t pos) {
  word w{s.size(), s.size(), 0};
  while (pos < s.size()) {
    const base::Decoded d = base::DecodeRune(s, pos);
    if (!base::IsSpace(d.rune)) break;
    // Moves on by at least one byte even if the decoder reports no size, so the loop always ends.
    pos += d.size > 0 ? size_t(d.size) : 1;
  }
  w.from = w.to = pos;
  while (w.to < s.size()) {
    const base::Decoded d = base::DecodeRune(s, w.to);
    if (base::IsSpace(d.rune)) break;
    w.sum += advance(g, d.rune);
    w.to += d.size > 0 ? size_t(d.size) : 1;
  }
  return w;
}

// Greedy lines of one run of words; a word too wide for a line of its own
// is cut between characters when cutWords.
void wrapRun(const view::GlyphMap* g, double k, std::string_view s, double width, bool cutWords, std::string& line,
             std::vector<std::string>& out) {
  // The comparison is strict, so a line of exactly the width fits: "ab cd" at 8 units a rune is 40
  // wide and stays whole at width 40.
  auto wide = [&](double units) { return units * k / 16 > width; };
  const double space = advance(g, U' ');
  // Counts the units already in line, so line must come in empty. The last line is left there
  // unpushed, and the caller decides whether to keep it.
  double used = 0;
  for (size_t pos = 0;;) {
    const word w = nextWord(g, s, pos);
    if (w.from == w.to) break;
    pos = w.to;
    const std::string_view text = s.substr(w.from, w.to - w.from);
    if (!line.empty()) {
      if (!wide(used + space + w.sum)) {
        line += ' ';
        line += text;
        used += space + w.sum;
        continue;
      }
      out.push_back(std::move(line));
      // A moved-from string has no specified content, so it is emptied before it is filled again.
      line.clear();
      used = 0;
    }
    if (!cutWords || !wide(w.sum)) {
      line.assign(text);
      used = w.sum;
      continue;
    }
    // The tail of a cut word stays in line and later words may join it: at 8 units a rune and
    // width 32, "abcde f" gives "abcd" and "e f".
    for (auto [r, at, size] : base::Runes(text)) {
      const double a = advance(g, r);
      // The test for an empty line lets a single character wider than the width still take a line;
      // without it an empty line would be pushed first.
      if (!line.empty() && wide(used + a)) {
        out.push_back(std::move(line));
        line.clear();
        used = 0;
      }
      line.append(text.substr(at, size));
      used += a;
    }
  }
}

}  // namespace

double Width(const view::Batch& b, Face f, std::string_view s) { return sum(glyphsOf(b, f), s) * f.Size / 16; }

Cut CutText(const view::Batch& b, Face f, std::string_view s, double width, double room) {
  const view::GlyphMap* g = glyphsOf(b, f);
  Cut out{std::string(s), sum(g, s) * f.Size / 16};
  if (s.empty() || out.Width <= width) return out;
  // The longest beginning that fits with the dots, in one pass over the
  // sums of the advances.
  const double closing = sum(g, dots);
  size_t keep = 0;
  double units = 0;
  // With 8 units a rune the dots take 24, so at room 40 "ab" still fits (16 + 24) and "abc" does
  // not.
  for (auto [r, at, size] : base::Runes(s)) {
    units += advance(g, r);
    if ((units + closing) * f.Size / 16 > room) break;
    keep = at + size;
  }
  // keep ends on a rune boundary, so no character is split. It is 0 when not even the first rune
  // fits, and the dots then stand alone, even if they are wider than room.
  out.Text.resize(keep);
  out.Text += dots;
  out.Width = sum(g, out.Text) * f.Size / 16;
  return out;
}

void WrapInto(const view::Batch& b, Face f, std::string_view s, double width, WrapRule rule,
              std::vector<std::string>& out) {
  const view::GlyphMap* g = glyphsOf(b, f);
  std::string line;
  if (rule == WrapRule::Words) {
    wrapRun(g, f.Size, s, width, false, line, out);
    if (!line.empty()) out.push_back(std::move(line));
    return;
  }
  const bool typed = rule == WrapRule::Typed;
  if (typed && s.empty()) return;
  for (size_t from = 0;;) {
    size_t end = from;
    while (end < s.size() && s[end] != '\n' && !(typed && s[end] == '\r')) ++end;
    const std::string_view para = s.substr(from, end - from);
    line.clear();
    wrapRun(g, f.Size, para, width, true, line, out);
    // line is empty here only when the paragraph held no word, since wrapRun refills it after each
    // push.
    if (typed || !line.empty() || para.empty()) out.push_back(std::move(line));
    // After a final line feed from equals the size of s and the loop runs once more on an empty
    // paragraph, so "fin\n" gives "fin" and "".
    if (end >= s.size()) break;
    // CR LF ends one line.
    from = end + (s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n' ? 2 : 1);
  }
}

std::vector<std::string> WrapText(const view::Batch& b, Face f, std::string_view s, double width, WrapRule rule) {
  std::vector<std::string> out;
  WrapInto(b, f, s, width, rule, out);
  return out;
}

template <class T>
void TextCache::restart(table<T>& t, table<T>& retired) {
  // Moving the map keeps its nodes in place, so references handed out from t stay good in retired;
  // what retired held before is destroyed here.
  retired = std::move(t);
  t.clear();
}

void TextCache::check(const view::Batch& b) {
  if (b.Glyphs() != glyphs_) {
    glyphs_ = b.Glyphs();
    // Needs no retired table, because Width returns its number by value.
    widths_.clear();
    restart(cuts_, oldCuts_);
    restart(wraps_, oldWraps_);
  }
}

// The parts of fixed length come first, so the text needs no separator and may hold any bytes. The
// doubles go in as raw bytes and must match bit for bit.
void TextCache::keyOf(char kind, Face f, double width, double room, std::string_view s) {
  key_.assign(1, kind);
  key_ += f.Bold ? 'b' : 'r';
  key_.append(reinterpret_cast<const char*>(&f.Size), sizeof f.Size);
  key_.append(reinterpret_cast<const char*>(&width), sizeof width);
  key_.append(reinterpret_cast<const char*>(&room), sizeof room);
  key_ += s;
}

double TextCache::Width(const view::Batch& b, Face f, std::string_view s) {
  check(b);
  keyOf('m', f, 0, 0, s);
  if (auto it = widths_.find(key_); it != widths_.end()) return it->second;
  // The bound is checked only after a miss, so finding a kept text never empties a table.
  if (widths_.size() > limit) widths_.clear();
  ++layouts_;
  return widths_.emplace(key_, ui::Width(b, f, s)).first->second;
}

const Cut& TextCache::Fit(const view::Batch& b, Face f, std::string_view s, double width, double room) {
  check(b);
  keyOf('c', f, width, room, s);
  if (auto it = cuts_.find(key_); it != cuts_.end()) return it->second;
  // Done before the emplace, so the new cut lands in the fresh table and its reference outlives
  // the next restart.
  if (cuts_.size() > limit) restart(cuts_, oldCuts_);
  ++layouts_;
  return cuts_.emplace(key_, CutText(b, f, s, width, room)).first->second;
}

const std::vector<std::string>& TextCache::Wrap(const view::Batch& b, Face f, std::string_view s, double width,
                                                WrapRule rule) {
  check(b);
  // Gives 'w', 'x' or 'y' by the rule, which keeps the three wraps of one text apart in the table
  // they share.
  keyOf(char('w' + int(rule)), f, width, 0, s);
  if (auto it = wraps_.find(key_); it != wraps_.end()) return it->second;
  if (wraps_.size() > limit) restart(wraps_, oldWraps_);
  ++layouts_;
  return wraps_.emplace(key_, WrapText(b, f, s, width, rule)).first->second;
}

}  // namespace ui
