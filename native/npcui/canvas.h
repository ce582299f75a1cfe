// The drawing canvas of the NPC windows and the widget kit: the look tables
// (palette, fonts, text styles, window styles), the canvas record that every
// primitive takes by value, and the primitives themselves. Everything works
// on the 742 x 557 stage; the kit maps the finished vertices to the window.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/regex.h"
#include "internal/imaging/image.h"
#include "native/ui/palette.h"
#include "native/ui/text.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace npcui {

// The stage every window is laid out on.
inline constexpr double StageWidth = 742;
inline constexpr double StageHeight = 557;

// The palette of the NPC windows and the kit.
using ui::palette::kit::brown;
using ui::palette::kit::beige;
using ui::palette::kit::white;
using ui::palette::kit::black;
using ui::palette::kit::cream;
using ui::palette::kit::paleKhaki;
using ui::palette::kit::orange;
using ui::palette::kit::amber;
using ui::palette::kit::khaki;
using ui::palette::kit::lightKhaki;
using ui::palette::kit::gold;
using ui::palette::kit::taupe;
using ui::palette::kit::sage;
using ui::palette::kit::taupeLine;
using ui::palette::kit::tan;
using ui::palette::kit::caramel;
using ui::palette::kit::olive;
using ui::palette::kit::green;
using ui::palette::kit::darkRed;
using ui::palette::kit::umber;
using ui::palette::kit::shadow;

// A text look: size is the nominal pixel height (glyphs drawn at size / 16
// of their 16-pixel design); align 0 left, 1 centred, 2 right, anything
// else left.
struct font {
  double size = 10;
  bool bold = false;
  view::Colour col = brown;
  int align = 0;
};

inline constexpr font textFont{10, false, brown, 0};
inline constexpr font numberFont{10, false, brown, 2};
inline constexpr font labelFont{11, false, brown, 0};
inline constexpr font headingFont{11, true, brown, 0};
inline constexpr font barFont{11, true, white, 0};
inline constexpr font dialogFont{10, false, black, 0};
inline constexpr font buttonFont{11, false, white, 1};
inline constexpr font smallButtonFont{10, false, white, 1};
inline constexpr font tabFont{10, true, brown, 1};
inline constexpr font bigNumberFont{12, true, umber, 2};
inline constexpr font countFont{10, true, white, 0};
inline constexpr font tipFont{10, false, white, 0};

// The text looks other screens draw with, by number.
enum TextStyle : int {
  TextNormal = 0,
  TextBold = 1,
  TextCentered = 2,
  TextWhiteCentered = 3,
  TextLight = 4,
  TextWhite = 5,
  TextRight = 6,
  TextWhiteBoldRight = 7,
  TextBoldRight = 8,
  TextTitle = 9,
};
// The font of a style; a value outside the table reads as TextNormal.
font StyleFont(int style);

// A framed window's look: radii top-left, top-right, bottom-right,
// bottom-left.
struct windowStyle {
  std::array<double, 4> radius{};
  view::Colour outer;
  view::Colour inner;
  view::Colour title;
  double border = 0;
  double titleHeight = 0;
  font titleFont;
};

inline constexpr windowStyle standardWindow{{13, 13, 13, 13}, white, beige, brown, 3, 22, {11, true, white, 0}};
inline constexpr windowStyle darkPanel{{13, 13, 13, 13}, white, brown, brown, 3, 22, {11, true, white, 0}};
inline constexpr windowStyle notchedPanel{{13, 13, 0, 13}, white, beige, beige, 3, 13, {11, true, white, 0}};
inline constexpr windowStyle dialogFrame{{5, 5, 5, 5}, black, black, cream, 2, 5, {11, true, white, 0}};
inline constexpr windowStyle dialogPanel{{4, 4, 4, 4}, paleKhaki, cream, cream, 5, 25, {11, true, black, 0}};
inline constexpr windowStyle popupWindow{{5, 5, 5, 5}, white, beige, beige, 2, 5, {11, true, white, 0}};

// One skin image in the atlas with its natural size in stage units.
struct Skin {
  view::TileRef tile;
  double w = 0;
  double h = 0;
  // False for a picture made in code that has no natural size.
  bool sized = true;
};
// Skins by name; looked up with views, so drawing never builds key texts.
using SkinMap = std::map<std::string, Skin, std::less<>>;

// The pointer and keys a primitive reacts to, in stage units. Cheap to copy:
// the typed text is a view into the frame's input record.
struct pointer {
  double x = -1;
  double y = -1;
  int64_t wheel = 0;
  bool left = false;
  bool right = false;
  bool clicked = false;
  window::KeySet keys;
  window::KeySet pressed;
  std::string_view text;
};

// The drawing context, passed by value: a primitive may change its copy
// (switch dim on, blank the input) without touching the caller's.
struct canvas {
  view::Batch* batch = nullptr;
  // The frame's input as the window gave it (size, paste); what the
  // primitives react to is in in.
  const window::Input* input = nullptr;
  pointer in;
  const SkinMap* skins = nullptr;
  // Where measured widths, cut labels and wrapped lines are kept between
  // frames; every canvas has one.
  ui::TextCache* texts = nullptr;
  // Draw at 70 % brightness: the disabled look.
  bool dim = false;

  double mouseX() const { return in.x; }
  double mouseY() const { return in.y; }
  const Skin* find(std::string_view name) const;
  // The same canvas with a blanked input: no hover, click, key or text.
  canvas inert() const;
};

// The 70 x 70 mask of the rounded corners: a quarter disc of radius 64 in
// the top-left, solid beyond it.
imaging::Image cornerMask();

// Accent folding of lower-case French text ("é" to "e", "œ" to "oe").
std::string accentFold(std::string_view s);
// "#1" to "#9" of NPC texts.
const base::Regex& placeholderPattern();
// A server text marker: back-quote, "SRVT:", the key (group 1), back-quote.
const base::Regex& serverTextPattern();

// The primitives. Boxes are (x, y, w, h) in stage units.
bool hit(const canvas& c, double x, double y, double w, double h);
void fill(const canvas& c, view::Colour col, double x, double y, double w, double h);
bool tile(const canvas& c, const view::TileRef& t, double x, double y, double w, double h);
void fit(const canvas& c, const view::TileRef& t, double tw, double th, double x, double y, double w, double h);
void round(const canvas& c, view::Colour col, double x, double y, double w, double h,
           const std::array<double, 4>& radius);
// The framed window of a style, with its title; named so as not to hide the
// window namespace.
void drawWindow(const canvas& c, std::string_view title, double x, double y, double w, double h,
                const windowStyle& st);
double measure(const canvas& c, const font& f, std::string_view text);
void write(const canvas& c, const font& f, std::string_view text, double x, double y);
// The text in a box, cut with "..." to fit 4 units inside it; the width drawn.
double label(const canvas& c, const font& f, std::string_view text, double x, double y, double w, double h);
// The lines of a text at most width wide: a line feed starts a line, a word
// too wide for a line is cut between characters; kept until the text
// changes.
const std::vector<std::string>& wrap(const canvas& c, const font& f, std::string_view text, double width);
bool skin(const canvas& c, std::string_view base, double x, double y, double w, double h);
bool button(const canvas& c, std::string_view caption, bool enabled, double x, double y, double w, double h);
bool toggle(const canvas& c, std::string_view icon, std::string_view caption, bool selected, double x, double y,
            double w, double h);
bool close(const canvas& c, double x, double y);
int64_t scroller(const canvas& c, int64_t first, int64_t max, int64_t visible, int64_t wheel, double x, double y,
                 double h);
void gauge(const canvas& c, int64_t used, int64_t max, double x, double y);
void tip(const canvas& c, std::string_view text, double x, double y);
void ducats(const canvas& c, double x, double y);
void cell(const canvas& c, std::string_view prefix, const view::TileRef& icon, int64_t count, bool highlighted,
          double x, double y, double w, double h);
// A closed combo box 20 high showing text in the font.
void combo(const canvas& c, const font& f, std::string_view text, double x, double y, double w);
// Digits in groups of three separated by spaces, "-" in front when negative.
std::string group(int64_t n);

// Rounds half away from zero, as the layout rules do.
double roundHalf(double v);

}  // namespace npcui
