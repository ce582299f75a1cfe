// SDL keys as the Windows virtual-key codes that the input record holds.
#pragma once

#include <cstdint>

struct SDL_Keysym;

namespace window {

// The virtual-key code of a key, 0 for keys without one. Letters follow the
// keyboard layout, as the system's codes do; the digit row and punctuation
// keys follow their position.
int64_t virtualKey(const SDL_Keysym& key);

}  // namespace window
