// Small pieces of interface art: pictures of the artwork folder's hud/
// folder, the pie sector of the turn timer, the text baseline of interface
// rows and the two party-lock icons. Prepare steps add tiles to a batch
// before Pack; drawing runs every frame after it.
#pragma once

#include <filesystem>
#include <string>

#include "internal/base/error.h"
#include "internal/imaging/image.h"
#include "native/view/batch.h"

namespace hudart {

// The picture <folder>/hud/<name>.png.
base::Result<imaging::Image> Open(const std::filesystem::path& folder, const std::string& name);

// The y at which the text line of a row of height h starting at y is drawn.
double Baseline(double y, double h);

// A pie sector of the fraction (at most a full disc) from 12 o'clock,
// clockwise on a screen whose y grows downwards.
void Sector(view::Batch& b, uint8_t r, uint8_t g, uint8_t bl, uint8_t a, double cx, double cy, double radius,
            double fraction);

struct PartyLock {
  view::TileRef up;
  view::TileRef down;

  // Adds both icons; an icon that cannot be read stays absent.
  void Prepare(view::Batch& b, const std::filesystem::path& folder);
  const view::TileRef& Tile(bool locked) const { return locked ? down : up; }
};

}  // namespace hudart
