// Reading back what the launcher wrote, for its tests.
#pragma once

#include <filesystem>
#include <string>

namespace quillane {

// The file's bytes; empty when it cannot be read.
std::string readBack(const std::filesystem::path& path);
// The permission bits of the entry.
unsigned permissionBits(const std::filesystem::path& path);

}  // namespace quillane
