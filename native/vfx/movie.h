// The artwork of one effect: vfx/<sprite>/frames.txt of the artwork folder
// lists its pictures, each a timed frame or the projectile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "internal/base/error.h"
#include "native/view/batch.h"

namespace vfx {

struct frame {
  view::TileRef tile;
  // Milliseconds after the effect begins: shown from start to before end.
  int64_t start = 0;
  int64_t end = 0;
};

struct movie {
  view::TileRef shot;
  std::vector<frame> frames;

  // The end of the last listed frame.
  int64_t end() const { return frames.empty() ? 0 : frames.back().end; }
  // Draws the frame shown at t milliseconds at the anchor, if any.
  void at(view::Batch& b, int64_t t, double x, double y, double scale) const;
};

// Reads an effect's frames and stages its pictures in the batch; an effect
// without frames.txt has no artwork.
base::Result<movie> read(view::Batch& b, const std::filesystem::path& art, int64_t sprite);

// A name that can be joined into a file name: no folder part, no "..".
bool bareName(std::string_view name);

}  // namespace vfx
