// The extracted pose pictures of a character, made from its movie: every
// pose rendered by the client's own movie renderer at zoom 1 and written as
// actors/<gfx>/<pose>-<direction>-<frame>.png of the artwork folder, with
// one colour mask a slot (actors/<gfx>/color<k>/) that recolours the
// picture exactly as the movie would be drawn with that slot's colour.
// Whatever the body's folder held before is replaced.
#pragma once

#include <filesystem>
#include <string_view>

#include "internal/base/error.h"

namespace demoworld {

base::Result<> WritePoses(const std::filesystem::path& art, int gfx, std::string_view movie, bool animated);

}  // namespace demoworld
