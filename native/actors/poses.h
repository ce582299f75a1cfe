// Character poses read from the pictures extracted into the artwork folder:
// actors/<gfx>/<pose>-<direction>-<frame>.png, with the colour masks of
// colors.h beside them. Every loader returns a new set owned by the caller
// and keeps no state, so any thread may call it.
#pragma once

#include <cstdint>
#include <filesystem>

#include "internal/base/error.h"
#include "native/actors/frame.h"

namespace actors {

// The standing poses only, as drawn.
base::Result<Set> LoadIdle(const std::filesystem::path& folder, int gfx);
// The standing poses recoloured on the CPU (colours 0xRRGGBB, negative: none).
base::Result<Set> LoadIdleColored(const std::filesystem::path& folder, int gfx, int32_t c1, int32_t c2, int32_t c3);
// Every pose recoloured on the CPU.
base::Result<Set> LoadColored(const std::filesystem::path& folder, int gfx, int32_t c1, int32_t c2, int32_t c3);
// The standing poses, or every pose when animated, with the recolouring left
// as Dye records of Deferred pictures.
base::Result<Set> LoadDeferred(const std::filesystem::path& folder, int gfx, bool animated, int32_t c1, int32_t c2,
                               int32_t c3);

}  // namespace actors
