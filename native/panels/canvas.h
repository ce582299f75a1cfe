// The widgets of the panel windows: the canvas every widget receives (the
// batch, the pointer in window units, the frame's input and the mapping to
// window pixels), the five fonts and the palette, and the calls into the
// widget kit of native/ui that draws their texts (whose text store lets an
// unchanged frame lay nothing out), frames, buttons, balloons, scroll bars,
// tabs, the confirmation box and the icon buttons in the panels' look;
// the small text helpers of the panel windows; and the line reader of the
// panel data files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "internal/base/error.h"
#include "internal/base/line_reader.h"
#include "native/panels/panels.h"
#include "native/ui/kit.h"
#include "native/ui/palette.h"
#include "native/ui/text.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace panels {

using colour = view::Colour;

struct fontStyle {
  double size = 10;
  bool bold = false;
  // 0 left, 1 centred, 2 right.
  int align = 0;
  view::Colour colour;
};

colour rgb(uint8_t r, uint8_t g, uint8_t b);
// Each channel multiplied by factor and truncated.
colour fade(colour c, double factor);

namespace palette = ui::palette::panel;

inline constexpr fontStyle smallFont{9, false, 0, palette::ink};
inline constexpr fontStyle regularFont{10, false, 0, palette::ink};
inline constexpr fontStyle mediumFont{11, false, 0, palette::ink};
inline constexpr fontStyle boldFont{11, true, 0, palette::ink};
inline constexpr fontStyle titleFont{11, true, 0, palette::white};

struct canvas {
  view::Batch* batch = nullptr;
  // The pointer in window units; pointer false when another layer holds it
  // (nothing is hovered or clicked then).
  double x = 0;
  double y = 0;
  bool pointer = true;
  const window::Input* input = nullptr;
  double scale = 1;
  double ox = 0;
  double oy = 0;
  // Widths, cuts and wraps kept between frames; none lays them out anew.
  ui::TextCache* cache = nullptr;
  // The lines of the last wrap without a cache, valid until the next one.
  mutable std::vector<std::string> wrapped{};

  bool clicked() const { return pointer && input && input->Clicked; }
  bool held() const { return pointer && input && input->Left; }
  bool pressed(int64_t key) const { return input && input->Pressed.Has(key); }
  bool down(int64_t key) const { return input && input->Keys.Has(key); }

  // The same frame as the widget kit's canvas: the pointer present when
  // the panel holds it, the pen on the window's pixels.
  ui::kit::canvas kit() const;
  bool hit(double hx, double hy, double w, double h) const;
  double snap(double v, double origin) const;
  double width(const fontStyle& f, std::string_view s) const;
  void write(const fontStyle& f, std::string_view s, double wx, double wy, double w) const;
  void caption(const fontStyle& f, std::string_view s, double cx, double cy, double w, double h) const;
  const std::vector<std::string>& wrap(const fontStyle& f, std::string_view s, double w) const;
  void frame(colour c, double fx, double fy, double w, double h, double t) const;
  void rect(colour c, double rx, double ry, double w, double h) const { batch->Rect(c, {rx, ry, w, h}); }
  void balloonBounds(std::string_view s, double bx, double by, double bw, double bh) const;
  bool button(std::string_view label, double bx, double by, double w, double h) const;
};

// The kit's font of a style.
inline ui::kit::font kitFont(const fontStyle& f) { return {f.size, f.bold, f.colour, f.align}; }
// What a style measures with.
inline ui::Face face(const fontStyle& f) { return {f.size, f.bold}; }
double measure(const view::Batch& b, const fontStyle& f, std::string_view s);

std::string number(int64_t n);
std::string pair(int64_t a, int64_t b);
double percent(int64_t part, int64_t whole);
// At most n code points: the first n - 3 and "..." when longer.
std::string shortText(std::string_view s, int64_t n);
// shortText into out, reusing its capacity.
void shortInto(std::string& out, std::string_view s, int64_t n);
// Every from in s replaced by to, left to right, in place.
void replaceIn(std::string& s, std::string_view from, std::string_view to);
// A formatted text into out, reusing its capacity.
template <class... Args>
void put(std::string& out, fmt::format_string<Args...> f, Args&&... args) {
  out.clear();
  fmt::format_to(std::back_inserter(out), f, std::forward<Args>(args)...);
}
std::string label(const catalog::Texts& names, int64_t id, std::string_view fallback);
// Decimal digits grouped by three with blanks.
std::string spaced(int64_t n);
// Replaces "%1", "%2" and "%3" in one left-to-right pass.
std::string substitute(std::string_view s, std::string_view p1, std::string_view p2 = {}, std::string_view p3 = {});

// The built-in text of a key; empty when there is none.
std::string_view builtinText(std::string_view key);
// <art>/panels/texts.tsv; none when the file cannot be opened.
std::shared_ptr<const textTable> loadTexts(const std::filesystem::path& art);

// The panel data files are read with base::LineReader at maxLine: a line
// feed ends a line and a carriage return before it is dropped; a line of
// 65,536 bytes or more (its carriage return counted, its line feed not)
// stops the reading with an error, as does a read failure.
// Reads every line of a data file into take, stopping at the first error.
base::Result<> eachLine(const std::filesystem::path& path, const std::function<void(std::string_view)>& take);
// The same over a file already open.
base::Result<> eachLine(std::FILE* f, const std::function<void(std::string_view)>& take);

inline constexpr size_t maxLine = 65536;

// The widgets that read or write the panel: art, the pending question and
// the request errors.
void gauge(const Panel& p, const canvas& c, double x, double y, double w, double fraction);
// A vertical scroll bar 12 units wide; the new first row.
int64_t scroll(const canvas& c, const Panel& p, int64_t first, int64_t visible, int64_t total, double x, double y,
               double h);
// A tab 20 units tall; true when an idle tab is clicked.
bool tab(const Panel& p, const canvas& c, std::string_view up, std::string_view down, bool active,
         std::string_view label, double x, double y, double w, const fontStyle& activeFont, const fontStyle& idleFont);
// The confirmation dialog over a window of w x h units.
void confirm(Panel& p, const canvas& c, Requests& r, double w, double h);
// Message becomes the error's text, or empty without an error.
void send(Panel& p, const base::Result<>& result);
bool plus(const Panel& p, const canvas& c, double x, double y);
bool actionIcon(const Panel& p, const canvas& c, bool reset, double x, double y);

// The question of the characteristics reset.
inline constexpr std::string_view resetQuestion =
    "Réinitialiser tes caractéristiques ? Tu récupères tes points. Les dons sont conservés, mais les parchemins "
    "inclus dans la base avant la mise à jour seront perdus.";

// The content of the generic list panel for a window, into c's buffers.
void content(panelContent& c, std::string_view kind, const catalog::Catalog& cat, const online::State& s);

}  // namespace panels
