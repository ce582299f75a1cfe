// Message boxes through SDL, which needs no initialised video subsystem
// for them.
#include <SDL.h>

#include <string>

#include "internal/base/format.h"
#include "platform/dialog/dialog.h"

namespace dialog {

base::Result<> ShowMessage(std::string_view caption, std::string_view text, Icon icon) {
  Uint32 flags = icon == Icon::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  if (SDL_ShowSimpleMessageBox(flags, std::string(caption).c_str(), std::string(text).c_str(), nullptr) != 0) {
    return base::Failf("message box: %s", SDL_GetError());
  }
  return {};
}

}  // namespace dialog
