// The path rasteriser: accumulates the signed area that straight segments
// and quadratic curves enclose in each pixel of a box and composites a paint
// through the resulting coverage. Coverage of a pixel is the absolute value
// of the accumulated signed area, capped at 1, so closed outlines of either
// orientation fill, overlapping outlines of one orientation make a union,
// and pieces never need to be closed one by one.
//
// Accumulation is sparse: each row remembers the columns it touched, so
// drawing and clearing visit only those cells, and the coverage to the right
// of the last touched cell is one constant run. A Rasterizer keeps its
// buffers between paths; it is used by one thread at a time.
//
// Work is counted against a budget, so that a caller can bound the time a
// picture of many paths takes, whatever the paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "internal/base/geom.h"
#include "internal/imaging/image.h"

namespace raster {

// A source of premultiplied colours, read at output pixels.
class Paint {
 public:
  virtual ~Paint() = default;
  // The colours of pixels (x, y) to (x + n - 1, y), 4 bytes each, into out.
  virtual void Span(int x, int y, int n, uint8_t* out) const = 0;
  // The colour of a paint that is the same everywhere.
  virtual std::optional<imaging::RGBA> Uniform() const { return std::nullopt; }
  // The work of one pixel of the paint, in units of the rasteriser's
  // budget (about the time of one pixel of a gradient).
  virtual int Cost() const { return 1; }
  // Whether every colour of Span has alpha 255, so that where a path
  // covers pixels fully the colours can be written in place.
  virtual bool Opaque() const { return false; }
};

// Premultiplied RGBA pixels being drawn into, rows Stride bytes apart, with
// the box that drawing has touched so far.
struct Target {
  uint8_t* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  size_t Stride = 0;
  base::Rectangle Dirty;
  // Where drawing can still matter (the rest is masked away); paths are
  // rasterised inside it only.
  base::Rectangle Clip;
};

class Rasterizer {
 public:
  // Starts an empty path whose coverage is kept for box only (pixel
  // coordinates of the target; geometry outside it still counts for the
  // pixels inside).
  void Reset(const base::Rectangle& box);
  // Moves the pen without drawing and without closing the previous piece.
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void QuadTo(double cx, double cy, double x, double y);

  // Source-over composites paint through the coverage of the box, then
  // clears the coverage.
  void Draw(Target& t, const Paint& p);
  // The coverage of pixel (x, y) of the box, 0 to 1 (for the tests).
  double Coverage(int x, int y) const;
  // Memory held for the largest box so far.
  size_t Bytes() const;

  // Sets the work left, in units of about one cell or pixel visited or one
  // chord taken. Once more is asked for than is left the rasteriser is
  // spent: what is added afterwards is left out and Draw stops. Without a
  // budget the work is not bounded.
  void Budget(int64_t units) { left_ = units; }
  // Takes units of work that a caller does for the paths; false once spent.
  bool Charge(int64_t units) {
    if (units > left_) {
      left_ = -1;
      return false;
    }
    left_ -= units;
    return true;
  }
  bool Spent() const { return left_ < 0; }
  // The work left, below 0 once spent.
  int64_t Left() const { return left_; }

 private:
  void line(double x0, double y0, double x1, double y1);
  void accumulate(double x0, double y0, double x1, double y1, float dir);
  void clear();
  void clearRow(int y);

  base::Rectangle box_;
  int w_ = 0, h_ = 0;
  size_t stride_ = 0;  // cells a row: the box width and two spare cells
  std::vector<float> cells_;
  std::vector<int> rowMin_, rowMax_;  // touched cells of each row, min > max when none
  // One mark for every 8 cells of a row that were touched: the cells of
  // unmarked blocks are zero, so the coverage runs through them unchanged.
  std::vector<uint8_t> marks_;
  size_t blocks_ = 0;         // marks a row
  int yMin_ = 0, yMax_ = -1;  // rows touched
  double penX_ = 0, penY_ = 0;
  std::vector<uint8_t> cover_, colors_;  // one row of coverage and of paint
  int64_t left_ = INT64_MAX;             // work left
};

// Source-over of n premultiplied colours (4 bytes each) onto dst, each
// colour first scaled by its coverage (0 to 255).
void BlendSpan(uint8_t* dst, const uint8_t* src, const uint8_t* cover, int n);
// The alpha bytes of n pixels.
void AlphaOf(const uint8_t* pixels, uint8_t* alpha, int n);
// Plain source-over of n premultiplied colours onto dst.
void Over(uint8_t* dst, const uint8_t* src, int n);

}  // namespace raster
