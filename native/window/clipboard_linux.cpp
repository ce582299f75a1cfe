// The clipboard reader behind Paste, over SDL's clipboard.
#include <SDL2/SDL.h>

#include <string>

#include "internal/base/utf8.h"
#include "native/window/state.h"

namespace window {

std::string clipboardText() {
  char* raw = SDL_GetClipboardText();
  if (raw == nullptr) return "";
  // Only the first units are kept, so a huge clipboard is not converted whole.
  std::u16string units;
  for (auto [r, at, size] : base::Runes(raw)) {
    if (units.size() >= 256) break;
    if (r >= 0x10000) {
      units.push_back(char16_t(0xD800 + ((r - 0x10000) >> 10)));
      units.push_back(char16_t(0xDC00 + ((r - 0x10000) & 0x3FF)));
    } else {
      units.push_back(char16_t(r));
    }
  }
  SDL_free(raw);
  return clipUnits(units);
}

}  // namespace window
