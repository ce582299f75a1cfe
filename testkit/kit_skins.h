// The widget kit's skins for test and demo folders: every skin the kit
// loads, each slice a solid colour of its own at 4 pixels a stage unit
// (slices 8 x 18 units, arrows and icon 12 x 12), so that a rendered frame
// tells which skin landed where.
#pragma once

#include <filesystem>
#include <string_view>

#include "internal/imaging/image.h"

namespace testkit {

// Writes the skins under art, the folder the kit's Prepare reads.
void WriteKitSkins(const std::filesystem::path& art);

// The colour of slice part (".l", ".m" or ".r") of a sliced skin, named as
// the kit names it ("NormalUp", "ButtonCloseDown"); of an arrow or icon
// skin with an empty part. Opaque black for a name the kit does not load.
imaging::RGBA KitSkinColour(std::string_view name, std::string_view part = {});

}  // namespace testkit
