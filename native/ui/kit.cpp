// The widget kit: its skins, the stage mapping and the Kit's widgets.
#include <algorithm>
#include <cmath>

#include "internal/base/files.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/ui/kit.h"

namespace ui::kit {
namespace {

// Six vertices of eight floats make a quad. The code below relies on x and y being floats 0 and 1
// of a vertex, and the vertical texture coordinate float 3.
constexpr int quadFloats = 48;
constexpr int vertexFloats = 8;

view::Colour opaque(uint32_t rgb) { return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}; }

struct pushLook {
  std::string_view up, down;
  font caption;
  view::Colour outline;
};

// A kind outside the table gets the craft look.
pushLook pushKind(int kind) {
  switch (kind) {
    case PushNormalWhite: return {"NormalWhiteUp", "NormalWhiteDown", buttonFont, white};
    case PushNormal: return {"NormalUp", "NormalDown", smallButtonFont, {78, 64, 40, 255}};
    default: return {"ButtonCraftUp", "ButtonCraftDown", buttonFont, white};
  }
}

std::string_view muteSkin(int kind, bool muted) {
  switch (kind) {
    case MuteSounds: return muted ? "MuteSoundsDown" : "MuteSoundsUp";
    case MuteEnvironment: return muted ? "MuteEnvironmentDown" : "MuteEnvironmentUp";
    default: return muted ? "MuteMusicDown" : "MuteMusicUp";
  }
}

// The three-slice skins of the kit and their folders, in loading order.
constexpr std::string_view sliceSkins[] = {
    "skin/ButtonCraftUp",
    "skin/ButtonCraftDown",
    "skin/ButtonCloseUp",
    "skin/ButtonCloseDown",
    "skin/ComboBoxNormal",
    "../options/NormalUp",
    "../options/NormalDown",
    "../options/NormalWhiteUp",
    "../options/NormalWhiteDown",
    "../options/TabUp",
    "../options/TabDown",
    "../options/CheckUp",
    "../options/CheckDown",
    "../options/MuteMusicUp",
    "../options/MuteMusicDown",
    "../options/MuteSoundsUp",
    "../options/MuteSoundsDown",
    "../options/MuteEnvironmentUp",
    "../options/MuteEnvironmentDown",
};
constexpr std::string_view singleSkins[] = {"ScrollBarUpArrow", "ScrollBarDownArrow", "ComboBoxButtonNormalIcon"};

}  // namespace

// The smaller ratio wins, so the whole stage fits. A 1484 x 1200 window gives scale 2, X 0 and Y
// 1200 - 1114 = 86: spare height all goes above the stage, spare width is halved between the
// sides.
Placement StagePlacement(int64_t width, int64_t height) {
  const double scale = std::min(double(width) / StageWidth, double(height) / StageHeight);
  return {(double(width) - StageWidth * scale) / 2, double(height) - StageHeight * scale, scale};
}

// With a track of 100 and 5 rows visible, 20 rows give 25, while 200 rows give 2.5, raised to a
// least of 8. The floor of 1 on total keeps an empty list from dividing by zero.
double ScrollThumb(double track, double visible, double total, double least) {
  return std::max(least, track * visible / std::max(total, 1.0));
}

// The inverse of PlaceVertices: with X 100 and scale 2, window x 140 becomes stage x 20. The scale
// must not be 0. The text is a view into in, which must outlive the result.
pointer StagePointer(const window::Input& in, Placement p, bool present) {
  pointer out;
  out.x = (double(in.X) - p.X) / p.Scale;
  out.y = (double(in.Y) - p.Y) / p.Scale;
  if (!present) return out;
  out.present = true;
  out.wheel = in.Wheel;
  out.left = in.Left;
  out.right = in.Right;
  out.clicked = in.Clicked;
  out.keys = in.Keys;
  out.pressed = in.Pressed;
  out.text = in.Text;
  out.events = in.Events;
  return out;
}

// Only the position floats change. from must lie on a vertex boundary, and a second pass over the
// same vertices would scale them twice.
void PlaceVertices(std::vector<float>& v, size_t from, Placement at) {
  for (size_t i = from; i + 1 < v.size(); i += vertexFloats) {
    v[i] = float(v[i] * at.Scale + at.X);
    v[i + 1] = float(v[i + 1] * at.Scale + at.Y);
  }
}

// Works in place: surviving quads move down over dropped ones. The texture is interpolated
// linearly in height: a quad from y 10 to 30 with texture 0 to 1, cut at top 15, starts at texture
// 0.25.
void ClipVertices(std::vector<float>& v, size_t from, double top, double bottom) {
  size_t kept = from;
  for (size_t q = from; q + quadFloats <= v.size(); q += quadFloats) {
    float* quad = v.data() + q;
    double minY = quad[1], minV = quad[3], maxY = quad[1], maxV = quad[3];
    for (int k = 1; k < 6; ++k) {
      const float* p = quad + k * vertexFloats;
      if (p[1] < minY) minY = p[1], minV = p[3];
      if (p[1] > maxY) maxY = p[1], maxV = p[3];
    }
    // The last test drops quads of no height, which would divide by zero in the interpolation
    // below.
    if (maxY <= top || minY >= bottom || maxY <= minY) continue;
    for (int k = 0; k < 6; ++k) {
      float* p = quad + k * vertexFloats;
      const double y = std::clamp(double(p[1]), top, bottom);
      p[1] = float(y);
      p[3] = float(minV + (maxV - minV) * (y - minY) / (maxY - minY));
    }
    // kept never passes q, so the copy cannot overwrite a quad still to be read.
    if (kept != q) std::copy(quad, quad + quadFloats, v.data() + kept);
    kept += quadFloats;
  }
  v.resize(kept);
}

base::Result<> Skins::Prepare(view::Batch& b, const std::filesystem::path& folder) {
  // Starting from an empty map keeps skins of an earlier batch from surviving a second call.
  skins_ = SkinMap{};
  skins_["corner"] = {b.Add(cornerMask(), 0, 0), 70, 70};
  for (std::string_view rel : sliceSkins) {
    // Only the part after the last slash becomes the key, so skins from both folders share one set
    // of names, and a name must be unique across them.
    const std::string_view name = rel.substr(rel.rfind('/') + 1);
    for (std::string_view slice : {".l", ".m", ".r"}) {
      const std::string key = std::string(name) + std::string(slice);
      // Only the middle slice is widened. At density 4 a picture 48 pixels wide measures 12 stage
      // units.
      TRY(loadSkin(b, folder, skins_, key, std::string(rel) + std::string(slice), slice == ".m", 4));
    }
  }
  for (std::string_view name : singleSkins) {
    TRY(loadSkin(b, folder, skins_, name, "skin/" + std::string(name), false, 4));
  }
  return {};
}

// The canvas keeps the addresses of the batch, skins, texts and input, so these must outlive it.
canvas CanvasAt(view::Batch& b, const SkinMap* skins, ui::TextCache& texts, const window::Input& in, Placement p,
                bool present) {
  canvas c;
  c.batch = &b;
  c.texts = &texts;
  c.input = &in;
  c.in = StagePointer(in, p, present);
  c.skins = skins;
  return c;
}

Kit Skins::kitAt(view::Batch& b, Placement at, const window::Input& in) const {
  return Kit(CanvasAt(b, &skins_, texts_, in, at));
}

void Kit::Box(uint32_t rgb, double x, double y, double w, double h) const { fill(c_, opaque(rgb), x, y, w, h); }

void Kit::RoundBox(uint32_t rgb, double x, double y, double w, double h, const std::array<double, 4>& radius) const {
  round(c_, opaque(rgb), x, y, w, h, radius);
}

void Kit::Shade(int64_t percent) const {
  // The clamp keeps the alpha within a byte: 50 gives 127, and anything from 100 up gives 255.
  if (percent > 0) c_.batch->Rect(0, 0, 0, uint8_t(std::min<int64_t>(percent, 100) * 255 / 100), 0, 0, 742, 557);
}

bool Kit::Push(int kind, std::string_view caption, bool enabled, double x, double y, double w, double h) const {
  // Dimming is set on a copy, so a disabled button does not darken what the kit draws next.
  canvas c = c_;
  const pushLook look = pushKind(kind);
  const bool hovered = enabled && hit(c, x, y, w, h);
  if (!enabled) c.dim = true;
  const bool down = hovered && c.in.left;
  // When the skin cannot be drawn, two pills stand in: the outline, then the face one unit inside
  // it.
  if (!skin(c, down ? look.down : look.up, x, y, w, h)) {
    round(c, look.outline, x, y, w, h, {h / 2, h / 2, h / 2, h / 2});
    round(c, down ? brown : orange, x + 1, y + 1, w - 2, h - 2, {h / 2, h / 2, h / 2, h / 2});
  }
  // Centres the caption by its rounded line height, then lifts it 4 units. At size 10 and h 18 the
  // line is 12 high, so the label starts at y + 3 - 4, one unit above the button.
  label(c, look.caption, caption, x, y + (h - roundHalf(1.215 * look.caption.size)) / 2 - 4, w, 20);
  return hovered;
}

void Kit::Tab(std::string_view caption, bool selected, double x, double y, double w, double h) const {
  tab(c_, {"TabUp", "TabDown", nullptr, nullptr, tabFont, smallButtonFont, false}, caption, selected, x, y, w, h);
}

void Kit::Check(bool ticked, bool enabled, double x, double y) const {
  canvas c = c_;
  if (!enabled) c.dim = true;
  if (skin(c, ticked ? "CheckDown" : "CheckUp", x, y, 12, 12)) return;
  check(c, kitCheck, ticked, x, y);
}

void Kit::Mute(int kind, bool muted, double x, double y) const {
  if (skin(c_, muteSkin(kind, muted), x, y, 20, 20)) return;
  round(c_, khaki, x, y, 20, 20, {4, 4, 4, 4});
  if (muted) fill(c_, {255, 0, 0, 255}, x + 4, y + 9, 12, 2);
}

void Kit::Close(double x, double y) const {
  const bool down = c_.in.left && hit(c_, x, y, 12, 12);
  if (!skin(c_, down ? "ButtonCloseDown" : "ButtonCloseUp", x, y, 12, 12)) {
    round(c_, orange, x, y, 12, 12, {3, 3, 3, 3});
  }
}

void Kit::Slider(int64_t count, int64_t value, bool enabled, double x, double y, double w, double h) const {
  // Guards the divisions by the count below.
  if (count <= 0) return;
  canvas c = c_;
  if (!enabled) c.dim = true;
  const double n = double(count);
  // Each bar takes 0.7 of its step, and the step is stretched so that the last bar ends just short
  // of w: 4 bars in 100 units step by 26.875 and end at 99.4375.
  const double g = (w + w / n * 0.3) / n;
  for (int64_t i = 0; i < count; ++i) {
    // Heights grow from half of h, never reaching all of it: 4 bars in 20 units stand 10, 12.5, 15
    // and 17.5 high on a common base.
    const double f = h / 2 + (double(i) / n) * h / 2;
    fill(c, i <= value ? hotRow : khaki, x + double(i) * g, y + h - f, 0.7 * g, f);
  }
}

void Kit::Combo(int style, std::string_view text, double x, double y, double w) const {
  combo(c_, StyleFont(style), text, x, y, w);
}

int Kit::ComboRows(std::span<const std::string> rows, int selected, double x, double y, double w) const {
  const double lx = x + 4, lw = w - 8;
  // The backing reaches one unit past the rows on the left, right and bottom, which leaves a thin
  // rim around them.
  fill(c_, tan, lx - 1, y + 20, lw + 2, 20 * double(rows.size()) + 1);
  int hovered = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    const double ry = y + 20 + 20 * double(i);
    view::Colour col = white;
    if (int(i) == selected) col = gold;
    // Tested after the selection, so the hover colour wins on the selected row.
    if (hit(c_, lx, ry, lw, 20)) {
      col = caramel;
      hovered = int(i);
    }
    fill(c_, col, lx, ry, lw, 20);
    label(c_, textFont, rows[i], lx, y + 21 + 20 * double(i), lw, 20);
  }
  return hovered;
}

Answer Kit::Ask(std::string_view title, std::string_view question, std::string_view yes, std::string_view no) const {
  const promptLayout at = drawPrompt(title, question, false, 340, c_);
  const bool yesOver = Push(PushNormal, yes, true, at.left + 53, at.row, 100, 18);
  const bool noOver = Push(PushNormal, no, true, at.left + 192, at.row, 100, 18);
  // Refusal is tested first: a frame with both Escape (27) and Enter (13) pressed answers no. Push
  // reports only hovering, so the click is joined to it here.
  if ((noOver && c_.in.clicked) || c_.in.pressed.Has(27)) return {true, false};
  if (yesOver && c_.in.clicked) return {true, true};
  if (c_.in.pressed.Has(13)) return {true, true};
  return {};
}

void Kit::clip(size_t from, double top, double bottom) const { ClipVertices(c_.batch->Vertices, from, top, bottom); }

double Kit::Text(int style, std::string_view text, double x, double y, double w, double h) const {
  return label(c_, StyleFont(style), text, x, y, w, h);
}

double Kit::TextWidth(int style, std::string_view text) const { return measure(c_, StyleFont(style), text); }

const std::vector<std::string>& Kit::Wrap(int style, std::string_view text, double width) const {
  return wrap(c_, StyleFont(style), text, width);
}

void Kit::Tip(std::string_view text, double x, double y) const { tip(c_, text, x, y); }

bool Kit::Over(double x, double y, double w, double h) const { return hit(c_, x, y, w, h); }

int64_t Kit::Scroll(int64_t first, int64_t max, int64_t visible, int64_t wheel, double x, double y, double h) const {
  return scroller(c_, first, max, visible, wheel, x, y, h);
}

void Kit::Window(std::string_view title, double x, double y, double w, double h) const {
  drawWindow(c_, title, x, y, w, h, standardWindow);
}

Kit Kit::Idle() const { return Kit(c_.inert()); }

base::Result<> loadSkin(view::Batch& b, const std::filesystem::path& folder, SkinMap& skins, std::string_view key,
                        std::string_view rel, bool widened, double density) {
  std::filesystem::path path = folder / "npc";
  // A rel starting with ".." climbs out of the npc folder, which is how the options skins are
  // reached.
  path /= base::PathFromUTF8(std::string(rel) + ".png").lexically_normal();
  auto data = base::ReadFile(path);
  if (!data) {
    // Only a file that does not exist is passed over; any other read error stops the loading.
    if (data.error().Is(base::ErrorKind::NotFound)) return {};
    return base::Fail(data.error());
  }
  auto img = imaging::DecodePNG({reinterpret_cast<const uint8_t*>(data->data()), data->size()});
  if (!img) return base::FailWrap(rel, img.error());
  Skin s;
  // The size comes from the picture as read, so a widened slice keeps its natural width instead of
  // that of the 512-pixel strip.
  s.w = img->Width() / density;
  s.h = img->Height() / density;
  s.tile = b.Add(widened ? widen(*img) : *img, 0, 0);
  skins[std::string(key)] = std::move(s);
  return {};
}

imaging::Image widen(const imaging::Image& img) {
  const base::Rectangle& r = img.Bounds();
  auto out = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, 512, r.Dy()));
  // A picture without columns has no middle one to sample, so the result is an empty image, as
  // when the strip cannot be made.
  if (!out || r.Dx() <= 0) return {};
  // The bounds need not start at 0, so both the column and the rows are offset by Min.
  const int mid = r.Min.X + (r.Max.X - r.Min.X) / 2;
  for (int y = 0; y < r.Dy(); ++y) {
    const imaging::RGBA c = img.At(mid, r.Min.Y + y);
    for (int x = 0; x < 512; ++x) out->Set(x, y, c);
  }
  return out->Freeze();
}

}  // namespace ui::kit
