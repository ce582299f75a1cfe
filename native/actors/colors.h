// Recolouring of character pictures with colour masks: each of up to three
// colours has a mask folder (color1 to color3) beside the pictures, holding
// for a picture the file of the same name that marks the pixels taking
// that colour. Recolouring is done at once on the CPU, or left pending as
// Dye records of a Deferred picture for the renderer.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "internal/base/error.h"
#include "internal/imaging/image.h"
#include "native/actors/picture.h"

namespace actors {

// The picture recoloured on the CPU with <folder>/color<k>/<name> for the
// colours c1 to c3 (0xRRGGBB, negative: none), or the picture itself when
// no mask applies.
base::Result<imaging::Image> ApplyColors(const std::filesystem::path& folder, const std::string& name,
                                         const imaging::Image& img, int32_t c1, int32_t c2, int32_t c3);

// One colour layer of a folder: its mask folder and the wanted colour.
struct colorLayer {
  std::filesystem::path dir;
  int32_t color = 0;
};

// The layers of a folder for the three colours: skipped when the colour is
// negative or its mask folder does not exist.
base::Result<std::vector<colorLayer>> findLayers(const std::filesystem::path& folder, std::array<int32_t, 3> colors);

// Recolours the picture named name with the layers that have a mask for it:
// unchanged when none has; else a new RGBA image, or a Deferred one.
base::Result<Picture> recolor(const std::vector<colorLayer>& layers, const std::string& name, const imaging::Image& img,
                              bool deferred);

}  // namespace actors
