/*
 * Reduces a path element to the part before its first dot or colon, without trailing spaces, and
 * compares that with the Windows device names, ignoring the case of ASCII letters.
 */
#include "internal/base/names.h"

namespace base {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Only s is folded, so upperWord must already be in capitals.
bool equalUpper(std::string_view s, std::string_view upperWord) {
  if (s.size() != upperWord.size()) return false;
  for (size_t k = 0; k < s.size(); ++k) {
    if (upper(s[k]) != upperWord[k]) return false;
  }
  return true;
}

}  // namespace

bool ReservedName(std::string_view element) {
  // "aux .png" is cut to "aux " and then to "aux"; without a dot or colon the whole element stays.
  std::string_view base = element.substr(0, element.find_first_of(".:"));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  if (base.size() == 3) {
    for (std::string_view dev : {"CON", "PRN", "AUX", "NUL"}) {
      if (equalUpper(base, dev)) return true;
    }
  }
  if (base.size() >= 4 && (equalUpper(base.substr(0, 3), "COM") || equalUpper(base.substr(0, 3), "LPT"))) {
    std::string_view num = base.substr(3);
    if (num.size() == 1 && num[0] >= '1' && num[0] <= '9') return true;
    // Superscript one, two and three count as digits there too.
    if (num == "\u00b9" || num == "\u00b2" || num == "\u00b3") return true;
  }
  return equalUpper(base, "CONIN$") || equalUpper(base, "CONOUT$");
}

}  // namespace base
