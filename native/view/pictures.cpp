// Interface pictures: stretched, cut to a part of their height, hit-tested
// and fitted to a size.
#include <algorithm>
#include <cmath>

#include "native/view/batch.h"

namespace view {

namespace {

// The tile cut to rows top to bottom of its rectangle: a copy on the
// stack that shares the picture, so that cutting allocates nothing.
Tile rowsOf(const Tile& t, int top, int bottom) {
  Tile part;
  part.X = t.X;
  part.Y = t.Y;
  part.Zoom = t.Zoom;
  part.rect = t.rect;
  part.rect.Min.Y = top;
  part.rect.Max.Y = bottom;
  return part;
}

// The scales that stretch a tile to w x h drawing units.
Point stretch(const Tile& t, double w, double h) {
  const double z = t.Scale();
  return {w / (t.rect.Dx() / z), h / (t.rect.Dy() / z)};
}

}  // namespace

void Batch::TintedPicture(const TileRef& t, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y, double w,
                          double h) {
  if (!t || t->rect.Empty()) return;
  const Point s = stretch(*t, w, h);
  sprite(*t, r, g, b, a, x, y, s.X, s.Y, 0);
}

void Batch::PictureTop(const TileRef& t, double x, double y, double w, double h, double fraction) {
  if (!t || fraction <= 0) return;
  fraction = std::min(fraction, 1.0);
  const int ph = t->rect.Dy();
  const int keep = int(std::floor(fraction * ph + 0.5));
  if (keep == 0) return;
  const Tile part = rowsOf(*t, t->rect.Min.Y, t->rect.Min.Y + keep);
  const Point s = stretch(part, w, h * keep / ph);
  sprite(part, 255, 255, 255, 255, x, y, s.X, s.Y, 0);
}

void Batch::PictureBand(const TileRef& t, double x, double y, double w, double h, double from, double to) {
  if (!t || from < 0 || to > 1 || from >= to) return;
  const int ph = t->rect.Dy(), top = t->rect.Min.Y;
  const Tile band = rowsOf(*t, top + int(std::floor(from * ph + 0.5)), top + int(std::floor(to * ph + 0.5)));
  if (band.rect.Dy() < 1 || band.rect.Empty()) return;
  const Point s = stretch(band, w, h);
  sprite(band, 255, 255, 255, 255, x, y, s.X, s.Y, 0);
}

bool Batch::Hit(const TileRef& t, double px, double py, double sx, double sy) const {
  if (!t || sx == 0 || sy == 0) return false;
  const double z = t->Scale();
  const double lx = (px / sx - t->X) * z, ly = (py / sy - t->Y) * z;
  if (!(lx >= 0 && ly >= 0 && lx < t->rect.Dx() && ly < t->rect.Dy())) return false;
  return Atlas.Visible(t->rect.Min.X + int(lx), t->rect.Min.Y + int(ly));
}

Fit Tile::FitBottom(double x, double y, double size) const {
  if (rect.Empty()) return {};
  const double z = Scale(), w = rect.Dx() / z, h = rect.Dy() / z;
  const double s = size / std::max(w, h);
  return {x - (w / 2 + X) * s, y - (h + Y) * s, s};
}

}  // namespace view
