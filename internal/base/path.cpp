/*
 * Copies the bytes through std::u8string in both directions, since std::filesystem::path treats
 * char8_t text as UTF-8.
 */
#include "internal/base/path.h"

namespace base {

std::filesystem::path PathFromUTF8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUTF8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace base
