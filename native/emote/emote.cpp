/*
 * Draws the popup for smileys, emotes and facing directions, along with the sit button, and turns
 * clicks into chat requests. Prepare loads the pictures into the batch first; a picture that was
 * not loaded is simply not drawn. Each Frame handles the sit button, then Draw, which returns a
 * clicked smiley and leaves a clicked emote in Action and a direction in turn. Frame reads these
 * right after Draw, sends the requests and puts a refusal's message in the outcome's status.
 */
#include "native/emote/emote.h"

#include <bit>
#include <cmath>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/emotes/emotes.h"
#include "internal/imaging/codec.h"
#include "native/ui/palette.h"
#include "native/ui/popups.h"

namespace emote {

namespace {

constexpr view::Colour highlight = ui::palette::hud::emoteHighlight, facingNow = ui::palette::hud::facingNow,
                       arrow = ui::palette::hud::emoteArrow;

// The right and lower edges are excluded, so a point on the border of two neighbouring cells
// belongs to one of them only.
bool inCell(double px, double py, double x, double y) { return px >= x && px < x + 20 && py >= y && py < y + 20; }

// The directions by place in the 3 x 3 grid, row by row; -1 the centre.
constexpr int grid[3][3] = {{5, 6, 7}, {4, -1, 0}, {3, 2, 1}};

base::Result<art> picture(view::Batch& b, const std::filesystem::path& file) {
  TRY_ASSIGN(imaging::Image img, imaging::DecodeFile(base::PathToUTF8(file)));
  // Sizes are stored relative to the longer side: a 40 by 20 picture becomes 1 by 0.5. The 1.0
  // keeps an empty picture from dividing by zero. The bounds must be read before the image is
  // moved into the batch.
  const double w = img.Bounds().Dx(), h = img.Bounds().Dy(), m = std::max({w, h, 1.0});
  return art{b.Add(std::move(img), 0, 0), w / m, h / m};
}

// An optional picture: none when the file is missing, else its error.
base::Result<art> optional(view::Batch& b, const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return art{};
  return picture(b, file);
}

// A picture centred on (x, y), its longer side size.
void centred(view::Batch& b, const art& a, double x, double y, double size) {
  if (!a.tile) return;
  b.Picture(a.tile, x - a.w * size / 2, y - a.h * size / 2, a.w * size, a.h * size);
}

}  // namespace

base::Result<> Popup::Prepare(view::Batch& b, const std::filesystem::path& folder) {
  const std::filesystem::path dir = folder / "emote";
  TRY_ASSIGN(panel, picture(b, dir / "popup.png"));
  for (int64_t id = 1; id < 22; ++id) {
    // Emote ids start at 1 and bits at 0, so id 3 is offered when bit 2 is set.
    if ((Offered >> (id - 1)) & 1) {
      TRY_ASSIGN(actions[size_t(id)], optional(b, dir / base::Sprintf("action_%d.png", id)));
    }
  }
  TRY_ASSIGN(sitDown, optional(b, dir / "sit-down.png"));
  for (int64_t n = 1; n <= 99; ++n) {
    // Smileys are numbered 1 to 15 and 91 to 99. Their pictures are required: unlike an emote's, a
    // missing one ends Prepare with an error.
    if (n > 15 && n < 91) continue;
    TRY_ASSIGN(icons[size_t(n)], picture(b, dir / base::Sprintf("%d.png", n)));
  }
  return {};
}

std::optional<int64_t> Popup::Draw(view::Batch& b, double x, double y, double s, const window::Input& in) {
  // Cleared before the early returns, so a closed popup cannot repeat the last frame's emote or
  // tooltip.
  Action = 0;
  Tip.clear();
  if (!Open || !(s > 0)) return std::nullopt;
  const double X0 = x + 19 * s, Y0 = y - 62 * s;
  // The mouse is brought into unscaled panel units. With x = 100 and s = 2 the panel starts at
  // 138, and a mouse at 178 has px = 20.
  const double px = (double(in.X) - X0) / s, py = (double(in.Y) - Y0) / s;
  if (in.Pressed.Has(27)) {
    Open = false;
    return std::nullopt;
  }
  const bool onPanel = px >= 0 && px < 353 && py >= 0 && py < 67;
  if (in.Clicked && !onPanel) {
    // This area under the panel spans y + 5 to y + 19 in units of s, level with the sit button. A
    // click in it leaves Open unchanged, while other clicks off the panel close the popup.
    if (!(px >= 0 && px < 20 && py >= 67 && py < 81)) Open = false;
    return std::nullopt;
  }
  const int learned = std::popcount(Learned & Offered);
  const size_t from = b.Vertices.size();
  // Everything from here on is drawn in panel units; finish scales and shifts the positions of the
  // vertices added since from. Drawing done after it, or a return that skips it, would leave
  // shapes at the wrong place.
  auto finish = [&] {
    for (size_t i = from; i < b.Vertices.size(); i += view::VertexFloats) {
      b.Vertices[i] = float(b.Vertices[i] * s + X0);
      b.Vertices[i + 1] = float(b.Vertices[i + 1] * s + Y0);
    }
  };
  if (panel.tile) b.Picture(panel.tile, 0, 0, 353, 67);
  for (int64_t k = 1; k <= 15; ++k) {
    // Five smileys to a row: number 7 is at column 1, row 1, so its cell starts at (24, 24).
    const double cx = 4 + 20 * double((k - 1) % 5), cy = 4 + 20 * double((k - 1) / 5);
    if (inCell(px, py, cx, cy)) {
      if (in.Clicked) {
        Open = false;
        // This path returns without finish, so the unscaled vertices added so far are dropped.
        b.Vertices.resize(from);
        return k;
      }
      b.Rect(highlight, {cx, cy, 20, 20});
    }
    // A bubble at 0.8 times the scale: its longer side 16 units.
    centred(b, icons[size_t(k)], cx + 10, cy + 10, 16);
  }
  int n = 0;
  for (int64_t i = 1; i <= 21; ++i) {
    // Only emotes both offered and learned get a cell, and n moves on for those alone, which
    // leaves no gaps.
    if (!((Offered & Learned) >> (i - 1) & 1)) continue;
    const double cx = 109 + 20 * double(n % 12), cy = 4 + 20 * double(n / 12);
    ++n;
    if (inCell(px, py, cx, cy)) {
      const emotes::Entry e = emotes::Lookup(i);
      Tip = std::string(e.Label) + " (/" + std::string(e.Command) + ")";
      b.Rect(highlight, {cx, cy, 20, 20});
      // While Disabled is set, an emote still shows its highlight and tooltip but cannot be
      // chosen.
      if (in.Clicked && !Disabled) Action = i;
    }
    centred(b, actions[size_t(i)], cx + 10, cy + 10, 16);
  }
  if (Facing >= 0) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        const int d = grid[r][c];
        if (d < 0) continue;
        // Nine emotes end at 109 + 9 * 20 = 289, where the 3 by 3 grid begins. From ten on they
        // would run into it, so the directions form a single row at y 44, below the two emote
        // rows.
        const double cx = learned < 10 ? 289 + 20 * c : 189 + 20 * d, cy = learned < 10 ? 4 + 20 * r : 44;
        if (inCell(px, py, cx, cy)) {
          // Stored one higher so that 0 can mean no click, as direction 0 is a real one.
          if (in.Clicked) turn = d + 1;
          b.Rect(highlight, {cx, cy, 20, 20});
        }
        // The centre was skipped above, so the length is never 0. For direction 0, G is 6 and F is
        // 0: the shaft runs from mx - 6 to mx + 6 and the barbs go back to (mx + 3, my + 3) and
        // (mx + 3, my - 3).
        const double len = std::hypot(c - 1, r - 1);
        const double G = 6 * (c - 1) / len, F = 6 * (r - 1) / len, mx = cx + 10, my = cy + 10;
        const view::Colour col = d == Facing ? facingNow : arrow;
        b.Line(col, {mx - G, my - F}, {mx + G, my + F}, 1.5);
        b.Line(col, {mx + G, my + F}, {mx + (G - F) / 2, my + (F + G) / 2}, 1.5);
        b.Line(col, {mx + G, my + F}, {mx + (G + F) / 2, my + (F - G) / 2}, 1.5);
      }
    }
  }
  finish();
  return std::nullopt;
}

// Hands out a clicked direction once; the next call gives nothing until another click.
std::optional<int64_t> Popup::Turned() {
  if (turn <= 0) return std::nullopt;
  const int64_t d = turn - 1;
  turn = 0;
  return d;
}

void Popup::Bubble(view::Batch& b, int64_t smiley, double x, double y, double scale) const {
  // Numbers 16 to 90 pass this check but have no picture loaded, so nothing is drawn for them.
  if (smiley < 1 || smiley > 99 || !(scale > 0)) return;
  centred(b, icons[size_t(smiley)], x, y, 20 * scale);
}

// Returns whether the mouse is over a usable button, which Frame takes as the cue for its tooltip.
// When disabled, two bands of 6 and 8 units cover the button's 14 units of height.
bool Popup::DrawSit(view::Batch& b, bool disabled, double x, double y, double s, const window::Input& in) const {
  if (!(s > 0)) return false;
  if (disabled) {
    b.Rect(255, 255, 255, 255, x + 41 * s, y + 5 * s, 20 * s, 6 * s);
    b.Rect(140, 131, 104, 255, x + 41 * s, y + 11 * s, 20 * s, 8 * s);
    return false;
  }
  if (Open) return false;
  if (!HitSit((double(in.X) - x) / s, (double(in.Y) - y) / s)) return false;
  if (in.Left && sitDown.tile) b.Picture(sitDown.tile, x + 41 * s, y + 5 * s, 20 * s, 14 * s);
  return true;
}

ui::Outcome Popup::Frame(ui::Frame& f, Requests& r, const View& v) {
  ui::Outcome out;
  view::Batch& b = f.Batch;
  const double s = f.At.Z, x = f.At.X, y = f.At.Y - v.lift * s, width = double(f.In.Width);
  const window::Input in = f.Input(this);
  // DrawSit comes first in the condition because it also draws the pressed button, which must
  // happen even when an open panel holds back the tooltip.
  if (DrawSit(b, v.fighting, x, y, s, in) && (!v.panelOpen || double(in.Y) >= f.At.Y)) {
    ui::tooltip(b, s, width,
                {"S'asseoir permet de regagner ses points de vie.",
                 "Plus ton niveau est élevé et plus la régénération est lente. Le pain est plus efficace."},
                x + 51 * s, y + 5 * s);
  }
  if (v.sitOnly) return out;
  const std::optional<int64_t> smiley = Draw(b, x, y, s, in);
  if (!Tip.empty()) ui::tooltip(b, s, width, {Tip}, double(in.X), double(in.Y) - 20 * s);
  auto refused = [&out](const base::Result<>& res) {
    if (!res) out.Status = res.error().Message();
  };
  if (Action != 0) refused(r.chat.UseEmote(Action));
  if (const std::optional<int64_t> d = Turned()) refused(r.chat.Face(*d));
  // Draw has already closed the popup for a smiley, so this matters for emotes, whose click leaves
  // it open.
  if (v.autoHide && (smiley || Action != 0)) Open = false;
  if (smiley) {
    if (r.online) {
      refused(r.chat.Smiley(*smiley));
    } else {
      out.Status = "Hors ligne";
    }
  }
  return out;
}

bool HitSit(double x, double y) { return x >= 41 && x < 61 && y >= 5 && y < 19; }

}  // namespace emote
