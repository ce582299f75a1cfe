// The one text layout every screen draws with: the width of a text, its cut
// (the longest beginning that fits, closed with "..."), its wrap into lines,
// and the store that keeps all three until the text, the face, the width or
// the glyph tables change, so that an unchanged frame measures, cuts and
// wraps nothing and asks nothing of the heap for its texts.
//
// Widths add up by character: a text is as wide as the sum of its runes'
// advances (a rune without a glyph counts as '?', without '?' as nothing)
// times Size / 16, the glyphs being drawn at Size / 16 of their design.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "native/view/batch.h"

namespace ui {

// What a text is measured with: the regular or the bold glyphs at a size.
struct Face {
  double Size = 16;
  bool Bold = false;
};

// How a text breaks into lines.
enum class WrapRule : uint8_t {
  // Words go greedily onto lines; line ends are blanks like any other, and
  // a word wider than the width stays whole on a line of its own. A text
  // of blanks has no line.
  Words,
  // A line feed starts a new line; a word wider than the width is cut
  // between characters. An empty paragraph is an empty line (so an empty
  // text is one), a paragraph of blanks has none.
  Paragraphs,
  // As Paragraphs, with CR LF and a lone CR ending lines too, and every
  // paragraph giving a line, blank or not; an empty text has no line.
  Typed,
};

double Width(const view::Batch& b, Face f, std::string_view s);

// Hands paragraph(index, text) each paragraph of s, the runs between its
// line feeds, in order (all of s when it has no line feed, an empty one
// after a final one) without asking the heap; the number of paragraphs.
template <class F>
size_t EachParagraph(std::string_view s, F&& paragraph) {
  for (size_t i = 0;; ++i) {
    const size_t end = s.find('\n');
    paragraph(i, s.substr(0, end));
    if (end == std::string_view::npos) return i + 1;
    s.remove_prefix(end + 1);
  }
}

// A text as drawn in a limited width: whole when it is at most width wide
// (or width <= 0), else its longest beginning that with "..." after it is
// at most room wide. Width is what Text measures.
struct Cut {
  std::string Text;
  double Width = 0;
};
Cut CutText(const view::Batch& b, Face f, std::string_view s, double width, double room);

// The lines of s no wider than width, by the rule; lines are appended to
// out.
void WrapInto(const view::Batch& b, Face f, std::string_view s, double width, WrapRule rule,
              std::vector<std::string>& out);
std::vector<std::string> WrapText(const view::Batch& b, Face f, std::string_view s, double width, WrapRule rule);

// Widths, cuts and wraps kept between frames for the glyph tables they were
// measured with. Looking up a kept text builds its key in a buffer the
// store keeps, so a frame that lays out what the previous one did finds
// everything and allocates nothing. The store empties itself when the
// glyph tables change or a table has grown past its bound, so that texts
// typed one rune at a time cannot make it grow without end; the cuts and
// lines it hands out stay valid until it has emptied itself a second time, so
// a caller may hold one while it lays out others.
class TextCache {
 public:
  double Width(const view::Batch& b, Face f, std::string_view s);
  const Cut& Fit(const view::Batch& b, Face f, std::string_view s, double width, double room);
  const std::vector<std::string>& Wrap(const view::Batch& b, Face f, std::string_view s, double width, WrapRule rule);
  // How many texts were measured, cut or wrapped since the store began;
  // tests and benchmarks read it to see that an idle frame lays out
  // nothing.
  size_t Layouts() const { return layouts_; }

 private:
  struct hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  using table = std::unordered_map<std::string, T, hash, std::equal_to<>>;
  // Entries a table holds before it starts again.
  static constexpr size_t limit = 4096;

  void check(const view::Batch& b);
  template <class T>
  static void restart(table<T>& t, table<T>& retired);
  void keyOf(char kind, Face f, double width, double room, std::string_view s);

  std::pair<const view::GlyphMap*, const view::GlyphMap*> glyphs_{};
  table<double> widths_;
  table<Cut> cuts_, oldCuts_;
  table<std::vector<std::string>> wraps_, oldWraps_;
  std::string key_;
  size_t layouts_ = 0;
};

}  // namespace ui
