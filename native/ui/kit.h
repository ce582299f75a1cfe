// The one widget kit the screens draw with, on the 742 x 557 stage: the look
// tables (palette, fonts, text styles, window styles), the canvas record
// every primitive takes by value (the batch, the input in stage units, the
// skins, the text store, the dim switch), the primitives (boxes, rounded
// boxes, framed windows, texts cut and wrapped by native/ui's text layout,
// three-slice skins, buttons, toggles, close boxes, scroll bars, tooltips,
// combo boxes), the Kit that hands them to other screens (tabs, check boxes,
// mute toggles, sliders, clipped regions, yes/no prompts), the skins loaded
// into an atlas once, the stage mapping, the quantity popup with its typed
// number, and the prompt box.
//
// A canvas whose layer does not hold the pointer sees no pointer at all
// (pointer::present false): nothing is hovered or clicked, wherever the
// window's pointer is.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/error.h"
#include "internal/base/utf8.h"
#include "internal/imaging/image.h"
#include "native/ui/palette.h"
#include "native/ui/text.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace ui::kit {

// The stage every window is laid out on.
inline constexpr double StageWidth = 742;
inline constexpr double StageHeight = 557;

// The palette of the kit.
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
using ui::palette::kit::lightPanel;
using ui::palette::kit::hotRow;
using ui::palette::kit::blinkShade;
// No colour: what a look leaves undrawn. A colour written {} is opaque
// black.
inline constexpr view::Colour none{0, 0, 0, 0};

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
// Whole pictures by name, for looks that name theirs.
using PictureMap = std::map<std::string, view::TileRef, std::less<>>;

// Where the stage sits in a window: its top-left corner and scale.
struct Placement {
  double X = 0;
  double Y = 0;
  double Scale = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};
// The pointer and keys a primitive reacts to, in stage units. Cheap to copy:
// the typed text is a view into the frame's input record. Without present
// the position says nothing: no box is under the pointer. The zero value is
// the neutral input.
struct pointer {
  bool present = false;
  double x = 0;
  double y = 0;
  int64_t wheel = 0;
  bool left = false;
  bool right = false;
  bool clicked = false;
  window::KeySet keys;
  window::KeySet pressed;
  std::string_view text;
  // The frame's events, in order; their text is in text.
  std::span<const window::Event> events;
};

// The answer of a prompt: Done once the player chose, Yes for the yes (or
// Ok) button, Enter included.
struct Answer {
  bool Done = false;
  bool Yes = false;
  friend bool operator==(const Answer&, const Answer&) = default;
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
  // The whole pictures a look may name; none: every such look draws its
  // shape.
  const PictureMap* pictures = nullptr;
  // Where measured widths, cut labels and wrapped lines are kept between
  // frames; every canvas has one.
  ui::TextCache* texts = nullptr;
  // Draw at 70 % brightness: the disabled look.
  bool dim = false;
  // The window pixels a line's pen stands on: the stage at this placement
  // (a scale of 0: the pen stays where the layout puts it).
  Placement grid{};
  // Where the primitives put what they draw: at the identity the vertices
  // stay in stage units for PlaceVertices; a screen that draws straight
  // into the window gives its frame's placement (and a pointer seen
  // through the same placement).
  Placement at{0, 0, 1};

  double mouseX() const { return in.x; }
  double mouseY() const { return in.y; }
  const Skin* find(std::string_view name) const;
  // The whole picture of that name; null when missing or not loaded.
  const view::TileRef* picture(std::string_view name) const;
  // The same canvas with the neutral input: no hover, click, key or text.
  canvas inert() const;
  // A canvas whose origin is the point (x, y) of this one and whose units
  // are scale of its units, the pointer seen through it.
  canvas within(double x, double y, double scale = 1) const;
  // A box or point of this canvas in the batch's units.
  view::Box placed(double x, double y, double w, double h) const {
    return {at.X + x * at.Scale, at.Y + y * at.Scale, w * at.Scale, h * at.Scale};
  }
  view::Point placed(view::Point p) const { return {at.X + p.X * at.Scale, at.Y + p.Y * at.Scale}; }
};

// A skin name made of two parts, built on the stack so that drawing never
// allocates a key; empty when the parts are longer than 96 bytes.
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

// The 70 x 70 mask of the rounded corners: a quarter disc of radius 64 in
// the top-left, solid beyond it.
imaging::Image cornerMask();

// The text layout every family of windows draws its texts with, whatever
// its canvas: the width of a text, and its cut, from the store when there is
// one (without, the cut lands in local); where a text width wide starts in a
// box at x, w wide (align 1 centred, 2 pad before the right edge, anything
// else pad after the left edge); the glyphs of a text, regular or bold at
// size / 16 of their design, with the pen at its top left.
double measured(const view::Batch& b, ui::TextCache* texts, ui::Face f, std::string_view s);
const ui::Cut& fitted(const view::Batch& b, ui::TextCache* texts, ui::Face f, std::string_view s, double width,
                      double room, ui::Cut& local);
double aligned(int align, double x, double w, double width, double pad);
void ink(view::Batch& b, ui::Face f, view::Colour col, std::string_view text, view::Point pen);
// The same through a canvas's placement, the pen in its units.
void ink(const canvas& c, ui::Face f, view::Colour col, std::string_view text, view::Point pen);

// The primitives. Boxes are (x, y, w, h) in stage units.
bool hit(const canvas& c, double x, double y, double w, double h);
void fill(const canvas& c, view::Colour col, double x, double y, double w, double h);
// A rectangle's edge t thick drawn inside the box.
void border(const canvas& c, view::Colour col, double x, double y, double w, double h, double t);
bool tile(const canvas& c, const view::TileRef& t, double x, double y, double w, double h);
void fit(const canvas& c, const view::TileRef& t, double tw, double th, double x, double y, double w, double h);
void round(const canvas& c, view::Colour col, double x, double y, double w, double h,
           const std::array<double, 4>& radius);
// The framed window of a style, with its title; named so as not to hide the
// window namespace.
void drawWindow(const canvas& c, std::string_view title, double x, double y, double w, double h, const windowStyle& st);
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
void tip(const canvas& c, std::string_view text, double x, double y);
// A closed combo box 20 high showing text in the font.
void combo(const canvas& c, const font& f, std::string_view text, double x, double y, double w);

// Where a tooltip size long starts along one axis of the room [lo, hi]:
// at, moved back inside the room, its start kept when it is too long.
double within(double at, double size, double lo, double hi);

// The lines of a text at most width wide by a rule, from the store when the
// canvas has one (without, the lines land in local).
const std::vector<std::string>& lines(const canvas& c, const font& f, std::string_view text, double width,
                                      ui::WrapRule rule, std::vector<std::string>& local);
// A line of text in a box w wide from (x, y), as the panel windows set
// their texts: cut with "..." 2 units inside the box (a width of 0 or less
// never cuts), padded 2 units by its alignment, its baseline
// 3 + 1.00586 x size below y, the pen on the canvas's pixel grid.
void line(const canvas& c, const font& f, std::string_view text, double x, double y, double w);
// A line centred in a box w x h.
void caption(const canvas& c, const font& f, std::string_view text, double x, double y, double w, double h);

// A line of glyphs shrunk to fit its box: drawn at scale min(most, (w -
// 2 inset) / width) of their design (always most when it never shrinks),
// placed by align in the box less its inset, the pen's top rise x scale
// above the line's top.
struct lineLook {
  double most = 1;
  bool shrinks = true;
  int align = 0;
  double inset = 0;
  double rise = 0;
  bool bold = false;
};
// How a push button looks. Its pictures, by name, come first: the down
// one while held when there is one, else the up one; three-slice skins of
// the canvas's skins when sliced, else whole pictures of its pictures.
// Without them it is drawn by its shape: a pill (a rounded outline and
// face, the face pressed while held), a plate (a rectangle with notched
// corners, the face pressed while held and a highlight along its top edge
// otherwise) or a box (the outline box when it has a colour and, inset one
// unit, three at the bottom, the face when it has one, pressed while
// hovered). A glow is drawn inset five units while hovered. The caption is
// a label on a pill, a centred line on a plate, and on a box a line by its
// line look in the caption's colour, captionTop below the button's top.
// A pill and a box are held while hovered and pressed, a plate while
// hovered. A colour of no alpha (none) is not drawn.
struct buttonLook {
  enum Shape : int { Pill = 0, Plate = 1, Box = 2 };
  std::string_view up;
  std::string_view down;
  bool sliced = true;
  Shape shape = Pill;
  view::Colour outline = none;
  view::Colour face = none;
  view::Colour pressed = none;
  view::Colour highlight = none;
  view::Colour glow = none;
  font caption{};
  lineLook line{};
  double captionTop = 0;
};
inline constexpr buttonLook craftButton{
    "ButtonCraftUp", "ButtonCraftDown", true, buttonLook::Pill, white, orange, brown, none, none, buttonFont, {}, 0};
// The panel windows' button.
inline constexpr buttonLook plateButton{{},
                                        {},
                                        true,
                                        buttonLook::Plate,
                                        {78, 64, 40, 255},
                                        orange,
                                        brown,
                                        {236, 162, 114, 255},
                                        none,
                                        {10, false, white, 1},
                                        {},
                                        0};
// True when enabled, under the pointer and clicked.
bool button(const canvas& c, const buttonLook& look, std::string_view caption, bool enabled, double x, double y,
            double w, double h);

// How a tab looks: whole pictures (selected, idle) when it has no skins,
// else the three-slice skins with a plain box for a missing one; the
// caption a label or, with lined, a centred line.
struct tabLook {
  std::string_view upSkin;
  std::string_view downSkin;
  view::TileRef up;
  view::TileRef down;
  font selected;
  font idle;
  bool lined = false;
};
// True when an idle tab is clicked.
bool tab(const canvas& c, const tabLook& look, std::string_view caption, bool selected, double x, double y, double w,
         double h);

// How a scroll bar 12 units wide looks and follows the pointer, by its
// shape. A box bar has its arrows' pictures (none: the skins
// ScrollBarUpArrow and ScrollBarDownArrow, or a box of the track), its
// track and a rounded thumb. A plate bar (the panel windows') is not drawn
// at all while every row shows, lies under its arrows, has a notched
// thumb, draws no box for a missing arrow and is grabbed 2 units either
// side. A marks bar is not drawn while every row shows and has no track:
// its arrows are small triangles in the track's colour, its thumb a bar 6
// units wide. The thumb is at least least long. Held on the track, the bar
// puts its thumb's middle under the pointer; with whole, the pointer's
// place along the whole track gives the first row.
struct scrollLook {
  enum Shape : int { Box = 0, Plate = 1, Marks = 2 };
  view::TileRef up;
  view::TileRef down;
  view::Colour track;
  view::Colour thumb;
  Shape shape = Box;
  double least = 8;
  bool whole = false;
};
// A scroll bar that scrolls with its look: the new first row (0 for a plate
// or marks bar with nothing to scroll). The wheel is applied first, then a
// click on an arrow steps one row from there.
int64_t scroller(const canvas& c, const scrollLook& look, int64_t first, int64_t max, int64_t visible, int64_t wheel,
                 double x, double y, double h);
// The same bar holding its thumb: a press on the track takes hold (held),
// and the thumb then follows the pointer wherever it goes, off the bar
// too, until the button is let go. Without held the thumb follows the
// pointer only while it is held over the track.
int64_t scroller(const canvas& c, const scrollLook& look, int64_t first, int64_t max, int64_t visible, int64_t wheel,
                 double x, double y, double h, bool& held);

// A tooltip of wrapped lines (white, at most 250 units wide and 12 less
// than the room's width) in a box 12 units right of the pointer and 4
// above it, kept inside the room (x, y, w, h); nothing for a text of
// blanks.
void balloon(const canvas& c, std::string_view text, double x, double y, double w, double h);

// The panel windows' confirmation box over a window w x h: a veil, the
// question in the middle (each line-fed piece wrapped at 200 units) and
// the yes and no plate buttons below it; Done when one was clicked.
Answer confirmBox(const canvas& c, std::string_view question, std::string_view yes, std::string_view no, double w,
                  double h);

// The marks of the icon buttons drawn without their picture.
enum Mark : int { MarkPlus = 0, MarkMinus = 1, MarkReset = 2 };
// A square icon button size wide: its up picture, or the down one while
// hovered (the box grown by margin on every side); without the up picture a
// plate button over the grown box showing its mark. True when clicked.
bool markButton(const canvas& c, const view::TileRef& up, const view::TileRef& down, int mark, double x, double y,
                double size, double margin);

// How a list's rows look: each row a box as large as the first one's, the
// next step further down (across: to the right), or at the given places
// from the first one when it has them (as many rows show at most); its
// back (the box moved and grown by the back offsets) filled idle, or hot
// while it is the selected row or under the pointer; a colour of no alpha
// fills nothing.
struct listLook {
  double step = 0;
  bool across = false;
  view::Box back{};
  view::Colour idle = none;
  view::Colour hot = none;
  std::span<const double> places{};
};
// One shown row as the list hands it to the caller's drawing: its index in
// the whole list and its box, cut at the list's end.
struct listRow {
  int64_t index = 0;
  view::Box box{};
  bool hovered = false;
  bool selected = false;
};
// The rows of a list of count from first, at most visible of them, from
// the first row's box; a row is cut where the list ends (end along the
// rows' axis; 0 for no end). Each row's back is filled and then
// row(const listRow&) draws what it shows. A row under the pointer is not
// hovered while taken(const listRow&) says a part of it (its own button)
// takes the pointer first. The index of the row clicked, or -1.
template <class Taken, class Row>
int64_t list(const canvas& c, const listLook& look, int64_t count, int64_t first, int64_t visible, int64_t selected,
             view::Box box, double end, Taken&& taken, Row&& row) {
  int64_t clicked = -1;
  if (!look.places.empty()) visible = std::min(visible, int64_t(look.places.size()));
  for (int64_t i = 0; i < visible && first + i < count; ++i) {
    listRow r{first + i, box, false, first + i == selected};
    double& at = look.across ? r.box.X : r.box.Y;
    double& size = look.across ? r.box.W : r.box.H;
    at += look.places.empty() ? look.step * double(i) : look.places[size_t(i)];
    if (end > 0) size = std::min(size, end - at);
    r.hovered = hit(c, r.box.X, r.box.Y, r.box.W, r.box.H) && !taken(std::as_const(r));
    const view::Colour back = r.selected || r.hovered ? look.hot : look.idle;
    if (back.A) {
      fill(c, back, r.box.X + look.back.X, r.box.Y + look.back.Y, r.box.W + look.back.W, r.box.H + look.back.H);
    }
    row(std::as_const(r));
    if (r.hovered && c.in.clicked) clicked = r.index;
  }
  return clicked;
}
// The same where no part of a row takes the pointer first.
template <class Row>
int64_t list(const canvas& c, const listLook& look, int64_t count, int64_t first, int64_t visible, int64_t selected,
             view::Box box, double end, Row&& row) {
  return list(
      c, look, count, first, visible, selected, box, end, [](const listRow&) { return false; }, std::forward<Row>(row));
}

// Walks the pointer's typing, key presses and click in the order they
// came, as window::Walk does.
template <class F>
void walk(const pointer& in, F&& step) {
  window::Walk(in.events, in.text, in.pressed, in.clicked, false, std::forward<F>(step));
}

// One frame of typing into a one-line text field: erase drops the last
// rune, then the printable runes typed are appended while the text holds
// fewer than most runes; bytes that are no UTF-8 are skipped. True when the
// text changed.
bool edit(std::string& text, std::string_view typed, bool erase, size_t most);
// The same for a field that takes no rune above highest.
bool edit(std::string& text, std::string_view typed, bool erase, size_t most, char32_t highest);
// Whether a field taking runes up to highest takes the rune decoded from
// size bytes: valid UTF-8, printable, at most highest.
bool takes(char32_t rune, size_t size, char32_t highest = U'\U0010FFFF');
// The runes of typed that a field holding held runes takes, each handed to
// append(std::string_view) while it holds fewer than most: for a field
// whose text is kept in its own storage.
template <class Append>
void typeRunes(std::string_view typed, size_t held, size_t most, char32_t highest, Append&& append) {
  for (size_t at = 0; at < typed.size() && held < most;) {
    const base::Decoded d = base::DecodeRune(typed, at);
    const size_t n = std::max<size_t>(d.size, 1);
    if (takes(d.rune, n, highest)) {
      append(typed.substr(at, n));
      ++held;
    }
    at += n;
  }
}
// The bytes of the last rune of a field's text, which erasing drops.
size_t lastRune(std::string_view text);
// One frame of typing in the order it came: each run of typed text and each
// Backspace in turn, by the rule above. True when the text changed.
bool edit(std::string& text, const pointer& in, size_t most);
bool edit(std::string& text, const window::Input& in, size_t most);
// The same over a field whose text may be wholly selected: while selected,
// erasing or typing a rune that would be appended first empties the text
// and ends the selection.
bool edit(std::string& text, std::string_view typed, bool erase, size_t most, bool& selected);

// Digits in groups of three separated by spaces, "-" in front when negative.
std::string group(int64_t n);

// Rounds half away from zero, as the layout rules do.
double roundHalf(double v);

// Push button kinds.
enum PushKind : int { PushCraft = 0, PushNormalWhite = 1, PushNormal = 2 };
// Mute toggle kinds.
enum MuteKind : int { MuteMusic = 0, MuteSounds = 1, MuteEnvironment = 2 };

// The stage fitted into a window: scale min(width / 742, height / 557),
// centred horizontally, standing on the bottom edge.
Placement StagePlacement(int64_t width, int64_t height);

// Thumb length of a scroll bar: max(least, track x visible / max(total, 1)).
double ScrollThumb(double track, double visible, double total, double least = 8);

// A drawing context on the stage, made by Skins::At for one draw callback.
// Boxes are in stage units; colours given as 0xRRGGBB are opaque.
class Kit {
 public:
  Kit() = default;
  explicit Kit(canvas c) : c_(c) {}

  void Box(uint32_t rgb, double x, double y, double w, double h) const;
  void RoundBox(uint32_t rgb, double x, double y, double w, double h, const std::array<double, 4>& radius) const;
  // A black veil over the whole stage, percent opaque; never dimmed.
  void Shade(int64_t percent) const;
  // A push button of a PushKind; true while enabled and under the pointer
  // (the caller decides about the click).
  bool Push(int kind, std::string_view caption, bool enabled, double x, double y, double w, double h) const;
  void Tab(std::string_view caption, bool selected, double x, double y, double w, double h) const;
  void Check(bool ticked, bool enabled, double x, double y) const;
  void Mute(int kind, bool muted, double x, double y) const;
  // The 12 x 12 close box; the caller tests the click.
  void Close(double x, double y) const;
  // count rising bars, value + 1 of them lit.
  void Slider(int64_t count, int64_t value, bool enabled, double x, double y, double w, double h) const;
  // A scroll bar that only shows the position.
  void ScrollBar(double x, double y, double h, double offset, double maxOffset, double visible) const;
  // A closed combo box 20 high.
  void Combo(int style, std::string_view text, double x, double y, double w) const;
  // The open list below a combo; the hovered row or -1.
  int ComboRows(std::span<const std::string> rows, int selected, double x, double y, double w) const;
  // A yes/no prompt in the middle of the stage.
  Answer Ask(std::string_view title, std::string_view question, std::string_view yes, std::string_view no) const;
  // Runs draw (no arguments) and keeps what it appended between the heights
  // top and bottom: straddling quads are cut with their texture.
  template <class F>
  void Clip(F&& draw, double top, double bottom) const {
    const size_t from = c_.batch->Vertices.size();
    std::forward<F>(draw)();
    clip(from, top, bottom);
  }
  // The text in a style inside a box, cut with "..."; the width drawn.
  double Text(int style, std::string_view text, double x, double y, double w, double h) const;
  double TextWidth(int style, std::string_view text) const;
  const std::vector<std::string>& Wrap(int style, std::string_view text, double width) const;
  void Tip(std::string_view text, double x, double y) const;
  bool Over(double x, double y, double w, double h) const;
  // A scroll bar that scrolls: the new first row.
  int64_t Scroll(int64_t first, int64_t max, int64_t visible, int64_t wheel, double x, double y, double h) const;
  void Window(std::string_view title, double x, double y, double w, double h) const;
  // The same kit with the neutral input: no hover, no click, no pressed key.
  Kit Idle() const;

  // What the callers read of the frame's input, in stage units.
  double MouseX() const { return c_.in.x; }
  double MouseY() const { return c_.in.y; }
  bool Clicked() const { return c_.in.clicked; }
  bool Left() const { return c_.in.left; }
  bool Pressed(int64_t key) const { return c_.in.pressed.Has(key); }
  int64_t Wheel() const { return c_.in.wheel; }
  view::Batch& Batch() const { return *c_.batch; }
  const canvas& Canvas() const { return c_; }

 private:
  void clip(size_t from, double top, double bottom) const;
  canvas c_;
};

// Cuts the quads appended since vertex float from to the band [top, bottom]
// of heights, interpolating their texture; drops those outside.
void ClipVertices(std::vector<float>& vertices, size_t from, double top, double bottom);
// Maps the vertices appended since float from from stage units to the
// window: x' = x scale + dx, y' = y scale + dy.
void PlaceVertices(std::vector<float>& vertices, size_t from, Placement at);

// The kit's skin images, loaded once into an atlas batch.
class Skins {
 public:
  // Loads the kit's skins from the artwork folder into the batch (before
  // its Pack). A missing file leaves its skin to the fallback; a file that
  // is not a PNG is the error, named by its relative path. Skins loaded
  // before a failure stay.
  base::Result<> Prepare(view::Batch& b, const std::filesystem::path& folder);

  // Fits the stage into the window of the input and runs draw(Kit&) there.
  template <class F>
  void Stage(view::Batch& b, F&& draw, const window::Input& in) const {
    const Placement p = StagePlacement(in.Width, in.Height);
    At(b, std::forward<F>(draw), p.X, p.Y, p.Scale, in);
  }
  // Runs draw(Kit&) with the stage at (x, y) and scale; nothing at all for
  // a scale of 0 or less.
  template <class F>
  void At(view::Batch& b, F&& draw, double x, double y, double scale, const window::Input& in) const {
    if (!(scale > 0)) return;
    const size_t from = b.Vertices.size();
    Kit k = kitAt(b, {x, y, scale}, in);
    std::forward<F>(draw)(k);
    PlaceVertices(b.Vertices, from, {x, y, scale});
  }
  // The Kit drawing at a placement, for callers that map the vertices
  // themselves.
  Kit kitAt(view::Batch& b, Placement at, const window::Input& in) const;

  const SkinMap& Map() const { return skins_; }

 private:
  SkinMap skins_;
  // The texts the kits of these skins laid out, kept between frames.
  mutable ui::TextCache texts_;
};

// The frame's input seen on a stage placed at p, for a canvas; present
// says whether the layer holds the pointer: without it the pointer is
// neutral (its position kept, saying nothing).
pointer StagePointer(const window::Input& in, Placement p, bool present = true);
// A canvas drawing on the stage placed at p with the skins (none for the
// fallbacks), keeping its texts in texts; its vertices are in stage units
// until PlaceVertices.
canvas CanvasAt(view::Batch& b, const SkinMap* skins, ui::TextCache& texts, const window::Input& in, Placement p,
                bool present = true);

// The looks other screens give the kit's one-line texts, buttons, tooltips,
// check boxes and fields: the geometry of each family's art, drawn by one
// widget a kind.

// The width drawn.
double line(const canvas& c, const lineLook& look, view::Colour col, std::string_view text, double x, double top,
            double w);
// The width of a text at scale 1 of the glyphs' design, kept in the canvas's store.
double designWidth(const canvas& c, std::string_view text, bool bold = false);

// A tooltip of one line: a box pad around the text at size, its pen drop
// below the box's top, kept inside the stage's width.
struct tipLook {
  view::Colour back;
  view::Colour ink;
  double size = 10;
  double pad = 4;
  double drop = 1;
  double height = 16;
};
inline constexpr tipLook kitTip{shadow, white, 10, 4, 2.425, 16};
void tip(const canvas& c, const tipLook& look, std::string_view text, double x, double y);

// A check box of flat boxes: the outer box size wide, the inner one inset
// by inner, the tick inset by mark.
struct checkLook {
  double size = 12;
  double inner = 1;
  double mark = 3;
  view::Colour outer;
  view::Colour back;
  view::Colour tick;
};
inline constexpr checkLook kitCheck{12, 1, 3, brown, white, black};
void check(const canvas& c, const checkLook& look, bool ticked, double x, double y);

// The end of a one-line text field that fits w at scale 1 (its first runes
// dropped), with a caret after it when caret is set; the text and its caret
// are put together in scratch, which the caller keeps so that typing
// allocates nothing once it has grown.
void fieldLine(const canvas& c, view::Colour col, std::string_view text, bool caret, double x, double y, double w,
               std::string& scratch);

// A number asked of the player: digits typed, "min" and "max" buttons, OK or
// Enter to accept, Escape or a click outside to cancel; in priced mode the
// total price shows above it. 175 x 32 stage units.
struct popup {
  bool open = false;
  // The text is a proposal: the next digit replaces it.
  bool fresh = false;
  double x = 0;
  double y = 0;
  int64_t low = 0;
  int64_t high = 0;
  std::string text;
  // Called once with the accepted number; may be empty.
  std::function<void(int64_t)> done;
  bool priced = false;
  int64_t unit = 0;
  int64_t limit = 0;

  // Opens above and to the left of the point (px, py), kept on the stage.
  void start(int64_t value, int64_t lo, int64_t hi, std::function<void(int64_t)> d, double px, double py);
  // The priced total of the text; nothing when not priced, not a positive
  // number, or overflowing.
  std::optional<int64_t> total() const;
  // Draws the popup and runs its input for one frame; with enabled false it
  // sees no click, key or text.
  void draw(bool enabled, const canvas& c);
};

// The HUD's quantity popup. Its zero value is closed.
class Quantity {
 public:
  bool Open() const { return box.open; }
  // Proposes max, bounds 1 and max; at is the stage point it opens from.
  void Ask(int64_t max, std::function<void(int64_t)> done, view::Point at);
  // Proposes 1, bounds 1 and max.
  void AskOne(int64_t max, std::function<void(int64_t)> done, view::Point at);
  // Draws it on the stage of the input's window, input always enabled,
  // with the skins given (none draws the fallbacks).
  void Draw(view::Batch& b, const SkinMap* skins, const window::Input& in);

  popup box;
  ui::TextCache texts;
};
// The name the HUD record knew the popup by.
using QuantityPopup = Quantity;

// Draws the HUD's popup with the fallback look; the NPC window host draws it
// with its skins.
void DrawQuantity(view::Batch& b, Quantity& q, const window::Input& in);

// The prompt box of the NPC windows' own questions.
struct promptLayout {
  // The window's inner left edge and the top of the button row.
  double left = 0;
  double row = 0;

  // A 100 x 18 button at left + offset on the row; true when clicked.
  bool button(std::string_view caption, bool enabled, double offset, const canvas& c) const;
};
// Veils the stage and draws a window width + 6 wide with the wrapped
// question, centred; an extra row makes it 28 higher.
promptLayout drawPrompt(std::string_view title, std::string_view question, bool extraRow, double width,
                        const canvas& c);
// Oui/Non (yesNo) or a notice with Ok.
Answer askPrompt(std::string_view title, std::string_view question, bool yesNo, const canvas& c);

// Loads <folder>/npc/<rel>.png as the skin key of the map, its natural size
// the pixel size divided by density; with widened set the picture is first
// replaced by widen of it. A missing file stores nothing and is no error; a
// picture that does not decode is "<rel>: <decoder error>".
base::Result<> loadSkin(view::Batch& b, const std::filesystem::path& folder, SkinMap& skins, std::string_view key,
                        std::string_view rel, bool widened, double density);

// A 512-pixel-wide strip as high as the picture, each row the colour of the
// picture's middle column on that row.
imaging::Image widen(const imaging::Image& img);

}  // namespace ui::kit
