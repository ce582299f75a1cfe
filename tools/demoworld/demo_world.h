// The demo world: three small maps of the project's own making (a village
// square, a field and a house interior) linked by exits, in the form the
// runtime writer lays out as the client's working folder.
#pragma once

#include <filesystem>

#include "internal/base/error.h"
#include "testkit/runtime_writer.h"

namespace demoworld {

// The offline start is map 10340, the square, on its walkable cell 320.
inline constexpr int64_t Square = 10340;
inline constexpr int64_t Field = 10341;
inline constexpr int64_t House = 10342;
inline constexpr int StartCell = 320;
// The interactive object of the square's trees, a resource.
inline constexpr int64_t AshTree = 2001;

testkit::Runtime World();

// The character movies in the client folder and their pose pictures in
// the artwork folder, under root.
base::Result<> WriteCharacters(const std::filesystem::path& root);

// Writes the whole demo world under root: the maps, dumps and scenery of
// World(), the banner circle's art, then the characters and the sounds. Fails with the first file that cannot be made.
base::Result<> Write(const std::filesystem::path& root);

}  // namespace demoworld
