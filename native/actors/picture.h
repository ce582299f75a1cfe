// The picture that character art hands around: a plain premultiplied RGBA
// image, or a Deferred one whose recolouring is still pending. Every reader
// sees the base image (the colours before recolouring); only code that asks
// for the Deferred part sees the Dye records.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "internal/imaging/image.h"
#include "native/actors/dye.h"

namespace actors {

// A picture with its recolouring pending: one record per changed pixel.
struct Deferred {
  imaging::Image Base;
  std::vector<Dye> Pixels;
};

class Picture {
 public:
  Picture() = default;
  Picture(imaging::Image img) : base_(std::move(img)) {}                  // NOLINT: a plain image is a picture
  Picture(std::shared_ptr<const Deferred> d) : deferred_(std::move(d)) {  // NOLINT
    if (deferred_) base_ = deferred_->Base;
  }

  // The image every reader sees.
  const imaging::Image& Base() const { return base_; }
  // The pending recolouring, or null for a plain image.
  const std::shared_ptr<const Deferred>& AsDeferred() const { return deferred_; }

  bool None() const { return base_.Empty(); }
  const base::Rectangle& Bounds() const { return base_.Bounds(); }
  int Width() const { return base_.Width(); }
  int Height() const { return base_.Height(); }

 private:
  imaging::Image base_;
  std::shared_ptr<const Deferred> deferred_;
};

// Memory the picture costs: 4 bytes a pixel, plus 28 bytes for every record
// slot the Deferred list has reserved.
int64_t ImageBytes(const Picture& p);

}  // namespace actors
