// Spell icons (korvend/icons/<id>.png, else icons/<id>.png) and monster
// icons (korvend/monsters/<id>.png) of the artwork folder.
#pragma once

#include <cstdint>
#include <filesystem>

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace icons {

// The spell's icon; an error of the plain icons folder when neither has it.
base::Result<imaging::Image> Load(const std::filesystem::path& art, int64_t spell);
base::Result<imaging::Image> Monster(const std::filesystem::path& art, int64_t monster);

}  // namespace icons
