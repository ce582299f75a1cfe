// Composing accessories onto frames: reading what a call needs, finding
// the frames, and drawing accessories behind and in front of the body
// through the layer masks.
#include "native/wear/compose.h"

#include <cmath>
#include <map>
#include <optional>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/imaging/codec.h"
#include "native/battleart/pictures.h"
#include "native/wear/layers.h"
#include "native/wear/transform.h"

namespace wear {
namespace {

// Dresses character frames in place with accessory pictures. apply reads the item and placement
// tables, decodes each picture once and groups the attachments by pose, then finds each pose's
// frame and layer record and hands both to dress in a job. dress sizes a canvas around body and
// accessories, using placement for the geometry, and sends masked accessories through composite.
// Battle and emote frames with a record are first restored to their full cell, and such frames are
// cropped once dressed. An error ends the call, but frames dressed before it stay changed.
constexpr int maxBounds = 512;

// Plain works on a whole actor set, the other two on frames looked up in a source. The mode
// decides the table read, whether rows are mirrored, when slot 0 counts and the drawing order.
enum class mode { plain, battle, emote };

struct kept {
  attachment at;
  // Decoded once per call, shared by every row naming the picture.
  const imaging::Image* picture = nullptr;
};

// One pose's frame being dressed, with what the drawing needs of it.
struct job {
  const pose& p;
  actors::Frame& frame;
  const layers* record = nullptr;  // usable at the frame's density, or null
  // Whole part of z, at least 1: the side in frame pixels of one layer grid cell. It equals z
  // whenever record is set.
  int zi = 1;
  double z = 1;
  bool mirrored = false;
};

// Idle holds one frame per direction, so the index is ignored there; in the lists an index past
// the end gives null. The direction is not checked here, so the caller must have done it.
actors::Frame* plainFrame(actors::Set& s, const pose& p) {
  auto at = [&](std::vector<actors::Frame>& list) {
    return size_t(p.index) < list.size() ? &list[size_t(p.index)] : nullptr;
  };
  switch (p.walk) {
    case 0: return &s.Idle[size_t(p.dir)];
    case 2: return at(s.Run[size_t(p.dir)]);
    case 3: return at(s.Sit[size_t(p.dir)]);
    default: return at(s.Walk[size_t(p.dir)]);
  }
}

// The map of one attachment from accessory picture pixels to frame-picture
// pixels, before the canvas shift.
affine placement(const attachment& at, const imaging::Image& pic, const job& j, double fx, double fy) {
  const double L = pic.Width() / 2.0, M = pic.Height() / 2.0, z = j.z;
  const double x = (at.slot == 3 && j.mirrored) ? -at.x : at.x;
  affine m;
  m.xx = z * at.a;
  m.xy = z * at.b;
  m.yx = z * at.c;
  m.yy = z * at.d;
  // Chosen so that the picture's centre lands on z * (x - fx), which makes a, b, c and d turn and
  // scale around the centre. With a 20 pixel wide picture, z 2, a 1, b 0, x 5 and fx -10, x0 is 30
  // - 20 = 10 and the centre, at 10, maps to 30.
  m.x0 = z * (x - fx) - m.xx * L - m.xy * M;
  m.y0 = z * (at.y - fy) - m.yx * L - m.yy * M;
  return m;
}

// The picture with the record's alternate head painted over it.
imaging::Image alternateHead(const imaging::Image& pic, const job& j) {
  if (!j.record || j.record->head.empty()) return pic;
  imaging::MutableImage out = imaging::MutableImage::From(pic);
  const int w = j.record->width, zi = j.zi;
  for (const auto& [k, c] : j.record->head) {
    // The key counts cells row by row: with w 100, key 205 is x 5, y 2. At zi 2 and mirrored, its
    // block starts at pixel 188, 4.
    const int x = k % w, y = k / w;
    const int px = zi * (j.mirrored ? w - 1 - x : x), py = zi * y;
    // The record's colours carry straight alpha, while the picture holds premultiplied pixels.
    const imaging::RGBA pm{imaging::Premultiply(c.R, c.A), imaging::Premultiply(c.G, c.A),
                           imaging::Premultiply(c.B, c.A), c.A};
    for (int dy = 0; dy < zi; ++dy) {
      for (int dx = 0; dx < zi; ++dx) out.Set(px + dx, py + dy, pm);
    }
  }
  return out.Freeze();
}

// Merges a masked accessory (scratch) into the canvas: the body hides the
// accessory where the mask says so and the body is opaque.
void composite(imaging::MutableImage& canvas, const imaging::MutableImage& scratch, const std::vector<uint8_t>& mask,
               const job& j, base::Point min) {
  const int w = j.record->width, h = j.record->height, zi = j.zi;
  // Plain division rounds towards zero and would put pixel -1 into cell 0. Here -1 / 2 gives -1,
  // which matters because min is negative when an accessory sticks out to the left or above.
  const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  for (int i = 0; i < canvas.Height(); ++i) {
    uint8_t* can = canvas.Data() + size_t(i) * size_t(canvas.Stride());
    const uint8_t* acc = scratch.Data() + size_t(i) * size_t(scratch.Stride());
    const int gy = floorDiv(i + min.Y, zi);
    for (int jx = 0; jx < canvas.Width(); ++jx) {
      const uint8_t* a = acc + size_t(jx) * 4;
      uint8_t* c = can + size_t(jx) * 4;
      const unsigned aAcc = a[3];
      if (aAcc == 0) continue;
      // In a mirrored frame the grid is read from the right: with w 100 and zi 2, pixel 0 falls
      // into cell 99.
      const int gx = floorDiv(j.mirrored ? zi * w - 1 - (jx + min.X) : jx + min.X, zi);
      // Outside the grid nothing hides the accessory.
      const unsigned m = (gx >= 0 && gx < w && gy >= 0 && gy < h) ? mask[size_t(gx) + size_t(gy) * size_t(w)] : 0;
      const unsigned aCan = c[3];
      // Hiding is limited by the alpha already on the canvas, so over a transparent pixel the
      // accessory shows even where the mask is 255.
      const unsigned hide = std::min(aCan, m);
      if (hide == 255) continue;
      // Without hiding this is the usual 255 - aAcc of drawing over. The unsigned subtraction may
      // wrap, but adding 255 brings it back into 0 to 255: hide 128 over an opaque canvas with an
      // opaque accessory gives keep 128 and show 127.
      const unsigned keep = aCan != 0 ? hide * aAcc / aCan - aAcc + 255 : 255 - aAcc;
      const unsigned show = 255 - hide;
      for (int k = 0; k < 3; ++k) c[k] = uint8_t(std::min(255u, (a[k] * show + c[k] * keep + 127) / 255));
      c[3] = uint8_t(std::min(255u, (show * aAcc + keep * aCan + 127) / 255));
    }
  }
}

// Puts a battle or emote frame back into its full character cell, so that
// the layer grid lies over it.
void restoreCanvas(actors::Frame& f, const layers& l) {
  auto canvas = imaging::MutableImage::New(base::Rectangle::Rect(0, 0, l.width, l.height));
  const imaging::Image& pic = f.Image.Base();
  // The frame's origin lies at half the width and three quarters of the height of the cell. For a
  // 100 by 80 cell, a frame at -20, -30 is pasted at 30, 30, and the new position -50, -60 leaves
  // its pixels where they were.
  const int ox = int(std::trunc(f.X)) + l.width / 2, oy = int(std::trunc(f.Y)) + (3 * l.height) / 4;
  for (int y = 0; y < pic.Height(); ++y) {
    for (int x = 0; x < pic.Width(); ++x) {
      const int cx = ox + x, cy = oy + y;
      if (cx < 0 || cy < 0 || cx >= l.width || cy >= l.height) continue;
      canvas->Set(cx, cy, pic.At(pic.Bounds().Min.X + x, pic.Bounds().Min.Y + y));
    }
  }
  f.Image = canvas->Freeze();
  f.X = -l.width / 2.0;
  f.Y = -0.75 * l.height;
}

// Crops a dressed battle or emote frame and shares identical results.
void cropFrame(actors::Frame& f, battleart::UniquePictures& unique) {
  const imaging::Image& pic = f.Image.Base();
  const base::Rectangle box = battleart::VisibleBox(pic);
  f.Image = battleart::CopyBox(pic, box);
  // Moving the position by the removed margin keeps the visible pixels in place.
  f.X += box.Min.X;
  f.Y += box.Min.Y;
  unique.Share(f);
}

// Dresses one frame with the attachments of its pose.
base::Result<> dress(job& j, const std::vector<kept>& list, mode md) {
  const double fx = j.frame.X, fy = j.frame.Y;
  imaging::Image body = j.frame.Image.Base().WithOrigin({0, 0});
  base::Rectangle bounds = base::Rectangle::Rect(0, 0, body.Width(), body.Height());
  for (const kept& k : list) {
    // Slot 1 swaps in the alternate head before the body is drawn.
    if (k.at.slot == 1) body = alternateHead(body, j);
    const affine m = placement(k.at, *k.picture, j, fx, fy);
    const double L = k.picture->Width() / 2.0, M = k.picture->Height() / 2.0;
    // The map is affine, so the four corners bound the whole accessory; one pixel of slack is
    // added around each.
    for (double u : {0.0, 2 * L}) {
      for (double v : {0.0, 2 * M}) {
        const int X = int(std::floor(m.xx * u + m.xy * v + m.x0)), Y = int(std::floor(m.yx * u + m.yy * v + m.y0));
        bounds = bounds.Union(base::Rectangle::Rect(X - 1, Y - 1, X + 2, Y + 2));
      }
    }
  }
  // The limit grows with the scale, to 1024 pixels at scale 2, and is tested before the canvas is
  // allocated.
  const int limit = maxBounds * std::max(j.zi, 1);
  if (bounds.Dx() > limit || bounds.Dy() > limit) return base::Failf("invalid equipment bounds %v", bounds);

  TRY_ASSIGN(imaging::MutableImage canvas,
             imaging::MutableImage::New(base::Rectangle::Rect(0, 0, bounds.Dx(), bounds.Dy())));
  std::optional<imaging::MutableImage> scratch;
  const base::Point min = bounds.Min;
  const auto drawOne = [&](const kept& k) -> base::Result<> {
    affine m = placement(k.at, *k.picture, j, fx, fy);
    // The canvas starts at 0, 0 while the bounds may start below it, so everything drawn is
    // shifted by -min.
    m.x0 -= min.X;
    m.y0 -= min.Y;
    const std::optional<std::vector<uint8_t>>* mask = j.record ? &j.record->front[size_t(k.at.slot)] : nullptr;
    if (!mask || !*mask) {
      drawTransformed(canvas, *k.picture, m, true);
      return {};
    }
    if (!scratch) {
      TRY_ASSIGN(scratch, imaging::MutableImage::New(canvas.Bounds()));
    } else {
      // The scratch picture is shared by the masked accessories; without clearing, the previous
      // one would be merged again.
      std::fill(scratch->Data(), scratch->Data() + size_t(scratch->Stride()) * size_t(scratch->Height()), 0);
    }
    drawTransformed(*scratch, *k.picture, m, false);
    composite(canvas, *scratch, **mask, j, min);
    return {};
  };
  // Attachments of the same slot keep the order of the table rows.
  const auto drawSlot = [&](int slot) -> base::Result<> {
    for (const kept& k : list) {
      if (k.at.slot == slot) TRY(drawOne(k));
    }
    return {};
  };
  const auto drawBody = [&] {
    affine m;
    m.x0 = -min.X;
    m.y0 = -min.Y;
    drawTransformed(canvas, body, m, true);
  };

  // Emotes ignore the slot order: the body comes first, then the accessories as the table lists
  // them. Masks still apply.
  if (md == mode::emote) {
    drawBody();
    for (const kept& k : list) TRY(drawOne(k));
  } else {
    // A masked slot 2 must follow the body, since composite weighs the mask against the alpha
    // already drawn. Unmasked, it goes behind the body for directions below 5 and in front
    // otherwise; slot 4 does the opposite.
    const bool slot2Masked = j.record && j.record->front[2].has_value();
    const bool front = j.p.dir < 5;
    if (front && !slot2Masked) TRY(drawSlot(2));
    if (!front) TRY(drawSlot(4));
    drawBody();
    if (!front || slot2Masked) TRY(drawSlot(2));
    if (front) TRY(drawSlot(4));
    for (int slot : {1, 0, 3}) TRY(drawSlot(slot));
  }

  // min is in frame pixels but the position is unscaled: a min.X of -6 at scale 2 moves the frame
  // left by 3.
  j.frame.X += min.X / j.z;
  j.frame.Y += min.Y / j.z;
  j.frame.Image = canvas.Freeze();
  return {};
}

}  // namespace

// A non-null set selects plain mode and source is then unused; otherwise source must not be null.
base::Result<> apply(const std::filesystem::path& art, int body, actors::Set* set, const frameSource* source,
                     const Accessories& ids) {
  // Accepts 10, 11, 20, 21 and so on up to 120, 121. Other bodies are left as they are, without an
  // error.
  if (body < 10 || body > 121 || body % 10 >= 2) return {};
  const mode md = set ? mode::plain : source->emote > 0 ? mode::emote : mode::battle;
  // Slot 0 is not tested because plain mode never draws it.
  if (md == mode::plain && ids[1] == 0 && ids[2] == 0 && ids[3] == 0 && ids[4] == 0) return {};

  const std::filesystem::path dir = art / "wear";
  TRY_ASSIGN(auto items, readItems(dir / "items.txt"));
  std::array<std::string, 5> names;
  for (const auto& [id, name] : items) {
    for (size_t s = 0; s < 5; ++s) {
      if (ids[s] == id) names[s] = name;
    }
  }

  const std::string gfx = std::to_string(body);
  // For body 10 this is 10.txt, 10.battle or, for emote 3, 10.emote3.battle.
  const std::filesystem::path table = md == mode::plain ? dir / (gfx + ".txt")
                                      : md == mode::battle
                                          ? dir / (gfx + ".battle")
                                          : dir / base::Sprintf("%s.emote%d.battle", gfx, source->emote);
  TRY_ASSIGN(std::vector<row> rows, readRows(table, md != mode::plain));

  // An empty entry remembers a missing file, so it is not looked for again.
  std::map<std::string, std::optional<imaging::Image>> pictures;
  std::map<pose, std::vector<kept>> poses;
  for (const row& r : rows) {
    const int slot = r.at.slot;
    if (slot < 0 || slot > 4 || names[size_t(slot)].empty()) continue;
    if (slot == 0 && !(md == mode::emote || (md == mode::battle && r.p.walk >= 14))) continue;
    // Battle and emote tables are used for directions 1 and 5 only; 3 and 7 come from the mirrored
    // copies below.
    if (md != mode::plain && ((r.p.dir != 1 && r.p.dir != 5) || !source->lookup(r.p))) continue;

    const std::string& name = names[size_t(slot)];
    if (!bareName(name) || !bareName(r.at.side)) {
      return base::Failf("invalid equipment picture %q", name + "-" + r.at.side);
    }
    const std::string file = name + "-" + r.at.side + ".png";
    auto it = pictures.find(file);
    if (it == pictures.end()) {
      auto img = imaging::DecodeFile(base::PathToUTF8(dir / file));
      // A missing picture just drops its rows, but any other decoding error ends the call.
      if (!img && !img.error().Is(base::ErrorKind::NotFound)) return base::Fail(img.error());
      it = pictures.emplace(file, img ? std::optional(std::move(*img)) : std::nullopt).first;
    }
    if (!it->second) continue;
    poses[r.p].push_back({r.at, &*it->second});
    if (md != mode::plain) {
      attachment m = r.at;
      // Negating a, b and x flips the placement left to right, for direction 1 to 3 and 5 to 7.
      m.a = -m.a;
      m.b = -m.b;
      m.x = -m.x;
      poses[{r.p.walk, r.p.dir + 2, r.p.index}].push_back({m, &*it->second});
    }
  }
  if (poses.empty()) return {};

  const std::filesystem::path layerPath =
      md == mode::plain ? dir / (gfx + ".layers") : base::PathFromUTF8(base::PathToUTF8(table) + ".layers");
  TRY_ASSIGN(layerMap records, readLayers(layerPath));

  // Kept across the loop so that equal pictures can be shared between poses.
  battleart::UniquePictures unique;
  for (const auto& [p, list] : poses) {
    // Must precede plainFrame, which indexes its arrays by direction.
    if (p.dir < 0 || p.dir > 7 || p.index < 0) continue;
    actors::Frame* f = md == mode::plain ? plainFrame(*set, p) : source->lookup(p);
    if (!f) continue;
    auto rec = records.find(p);
    const layers* record = rec == records.end() ? nullptr : rec->second.get();
    if (md != mode::plain) {
      const int w = f->Image.Width(), h = f->Image.Height();
      if (f->Image.None() || (w == 1 && h == 1)) continue;
      // Has to come before the job is filled, because the size test below compares the full cell.
      if (record) restoreCanvas(*f, *record);
    }
    if (f->Image.None()) continue;

    job j{p, *f};
    j.z = f->Scale();
    j.zi = std::max(1, int(j.z));
    j.mirrored = p.dir == 3 || p.dir == 4 || p.dir == 7;
    // The masks fit only if the scale is whole and the frame is exactly the grid times that scale:
    // a 100 by 80 record at scale 2 needs 200 by 160. Otherwise the accessories are drawn
    // unmasked.
    if (record && j.z == std::floor(j.z) && f->Image.Width() == int(j.z) * record->width &&
        f->Image.Height() == int(j.z) * record->height) {
      j.record = record;
    }
    TRY(dress(j, list, md));
    if (md != mode::plain) cropFrame(*f, unique);
  }
  return {};
}

}  // namespace wear
