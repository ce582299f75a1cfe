// Item icons: itemicons/<id>.png of the artwork folder, by item template id.
#pragma once

#include <cstdint>
#include <filesystem>

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace itemicons {

// The icon, or the file's open or decode error. A few items have no icon
// file on purpose; theirs is a 1 x 1 transparent picture.
base::Result<imaging::Image> Load(const std::filesystem::path& art, int64_t id);

}  // namespace itemicons
