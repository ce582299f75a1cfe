// The widget kit that other screens draw with: Skins loads the skin images
// into an atlas batch once, Stage and At map the 742 x 557 stage onto the
// window and hand a Kit to a draw callback, and the Kit draws boxes,
// buttons, tabs, check boxes, mute toggles, sliders, scroll bars, combo
// boxes, yes/no prompts and clipped regions on the stage. Also the quantity
// popup (Quantity) that the HUD keeps, and the prompt box. This is the one
// header of the NPC windows that other screens may include.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/error.h"
#include "native/npcui/canvas.h"
#include "native/view/batch.h"
#include "native/window/input.h"

namespace npcui {

// Push button kinds.
enum PushKind : int { PushCraft = 0, PushNormalWhite = 1, PushNormal = 2 };
// Mute toggle kinds.
enum MuteKind : int { MuteMusic = 0, MuteSounds = 1, MuteEnvironment = 2 };

// The answer of a prompt: Done once the player chose, Yes for the yes (or
// Ok) button, Enter included.
struct Answer {
  bool Done = false;
  bool Yes = false;
  friend bool operator==(const Answer&, const Answer&) = default;
};

// Where the stage sits in a window: its top-left corner and scale.
struct Placement {
  double X = 0;
  double Y = 0;
  double Scale = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};
// The stage fitted into a window: scale min(width / 742, height / 557),
// centred horizontally, standing on the bottom edge.
Placement StagePlacement(int64_t width, int64_t height);

// Thumb length of a scroll bar: max(8, track x visible / max(total, 1)).
double ScrollThumb(double track, double visible, double total);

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
  // The same kit with an inert input: no hover, no click, no pressed key.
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

// The frame's input seen on a stage placed at p, for a canvas.
pointer StagePointer(const window::Input& in, Placement p);
// A canvas drawing on the stage placed at p with the skins (none for the
// fallbacks), keeping its texts in texts; its vertices are in stage units
// until PlaceVertices.
canvas CanvasAt(view::Batch& b, const SkinMap* skins, ui::TextCache& texts, const window::Input& in, Placement p);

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

}  // namespace npcui
