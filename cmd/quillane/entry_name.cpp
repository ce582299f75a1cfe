// Entry name rules. Windows maps a device name onto the device in every
// folder and whatever its extension, so "data/nul.txt" is no file there.
#include "cmd/quillane/entry_name.h"

#include <array>
#include <cctype>
#include <string>

namespace quillane {

namespace {

bool reservedOnWindows(std::string_view element) {
  // The device part ends at the first dot (or colon, already refused);
  // Windows also ignores the spaces that end it.
  std::string_view base = element.substr(0, element.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  std::string upper;
  for (char c : base) upper += char(std::toupper(static_cast<unsigned char>(c)));
  static constexpr std::array<std::string_view, 6> plain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (auto p : plain) {
    if (upper == p) return true;
  }
  if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0)) return false;
  std::string_view digit = std::string_view(upper).substr(3);
  return (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') || digit == "\u00b9" || digit == "\u00b2" ||
         digit == "\u00b3";
}

}  // namespace

bool validEntryName(std::string_view name) {
  if (name.empty() || name.find_first_of("\\:") != std::string_view::npos) return false;
  size_t at = 0;
  for (;;) {
    size_t end = name.find('/', at);
    std::string_view element = name.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (element.empty() || element == "." || element == ".." || reservedOnWindows(element)) return false;
    if (end == std::string_view::npos) return true;
    at = end + 1;
  }
}

}  // namespace quillane
