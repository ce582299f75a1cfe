// The two bitmap fonts of the interface (font 1 regular, font 2 bold),
// loaded once per record and staged as glyph tiles into any number of
// batches. One record serves one task at a time; the world loop and the
// login screen share one, the start-screen preview task has its own.
#pragma once

#include <array>
#include <filesystem>
#include <optional>

#include "internal/base/error.h"
#include "native/fontart/font.h"
#include "native/view/batch.h"

namespace view {

class Fonts {
 public:
  // Adds every glyph of both fonts to the batch and makes them its regular
  // and bold glyphs. A font loaded once is reused whatever folder later
  // calls name; the first error stops, keeping what was loaded.
  base::Result<> Stage(Batch& b, const std::filesystem::path& folder);
  // Stage, then Pack of the batch.
  base::Result<> Pack(Batch& b, const std::filesystem::path& folder);

 private:
  std::array<std::optional<fontart::Font>, 2> faces;
};

}  // namespace view
