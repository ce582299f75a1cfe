// The maps of the client folder: the ids present, and the decoding of one
// map movie with the date and key of the map index or of the game server.
// Safe to call from several tasks at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/maps/map.h"

namespace maps {

// The ascending ids whose movie is present under the index date; may be empty.
base::Result<std::vector<int64_t>> List(const std::filesystem::path& client);
// The map decoded with the index's date and key.
base::Result<Map> Load(const std::filesystem::path& client, int64_t id);
// The map decoded with the given date and key.
base::Result<Map> LoadGDM(const std::filesystem::path& client, int64_t id, std::string_view date, std::string_view key);

}  // namespace maps
