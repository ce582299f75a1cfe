// Conversions between UTF-8 text and file-system paths. A path built from a
// std::string, or read back with path::string(), goes through the system's
// narrow code page on some systems, which mangles any name that is not
// ASCII; these two go through UTF-8 on every system.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace base {

// The path named by UTF-8 text.
std::filesystem::path PathFromUTF8(std::string_view utf8);
// The path's name as UTF-8 text, in the system's own separators.
std::string PathToUTF8(const std::filesystem::path& path);

}  // namespace base
