// Unscrambling of the cell text of a map movie with the map's key. The key
// comes from outside (the map index or the game server) and is not kept.
#pragma once

#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace maps {

// The plain cell text of the scrambled hexadecimal text.
base::Result<std::string> decrypt(std::string_view scrambled, std::string_view key);

}  // namespace maps
