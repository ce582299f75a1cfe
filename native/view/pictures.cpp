// Interface pictures: stretched, cut to a part of their height, hit-tested
// and fitted to a size.
#include <algorithm>
#include <cmath>

#include "native/view/batch.h"

namespace view {

void Batch::TintedPicture(const TileRef& t, uint8_t r, uint8_t g, uint8_t b, uint8_t a, double x, double y,
                          double w, double h) {
  if (!t || t->rect.Empty()) return;
  const double z = t->Scale();
  sprite(*t, r, g, b, a, x, y, w / (t->rect.Dx() / z), h / (t->rect.Dy() / z), 0);
}

void Batch::PictureTop(const TileRef& t, double x, double y, double w, double h, double fraction) {
  if (!t || fraction <= 0) return;
  fraction = std::min(fraction, 1.0);
  const int ph = t->rect.Dy();
  const int keep = int(std::floor(fraction * ph + 0.5));
  if (keep == 0) return;
  auto part = std::make_shared<Tile>(*t);
  part->rect.Max.Y = part->rect.Min.Y + keep;
  TintedPicture(part, 255, 255, 255, 255, x, y, w, h * keep / ph);
}

void Batch::PictureBand(const TileRef& t, double x, double y, double w, double h, double from, double to) {
  if (!t || from < 0 || to > 1 || from >= to) return;
  const int ph = t->rect.Dy(), top = t->rect.Min.Y;
  auto band = std::make_shared<Tile>(*t);
  band->rect.Min.Y = top + int(std::floor(from * ph + 0.5));
  band->rect.Max.Y = top + int(std::floor(to * ph + 0.5));
  if (band->rect.Dy() < 1) return;
  TintedPicture(band, 255, 255, 255, 255, x, y, w, h);
}

bool Batch::Hit(const TileRef& t, double px, double py, double sx, double sy) const {
  if (!t || sx == 0 || sy == 0) return false;
  const double z = t->Scale();
  const double lx = (px / sx - t->X) * z, ly = (py / sy - t->Y) * z;
  if (!(lx >= 0 && ly >= 0 && lx < t->rect.Dx() && ly < t->rect.Dy())) return false;
  return Atlas.At(t->rect.Min.X + int(lx), t->rect.Min.Y + int(ly)).A > 28;
}

Fit Tile::FitBottom(double x, double y, double size) const {
  if (rect.Empty()) return {};
  const double z = Scale(), w = rect.Dx() / z, h = rect.Dy() / z;
  const double s = size / std::max(w, h);
  return {x - (w / 2 + X) * s, y - (h + Y) * s, s};
}

}  // namespace view
