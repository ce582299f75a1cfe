/*
 * Feeds virtualKey a table of SDL scancode and keycode pairs and compares each result with the
 * Windows virtual-key code expected for it.
 */
#include "native/window/keymap.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace window {
namespace {

TEST(KeymapTest, VirtualKeyCodes) {
  struct Case {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    // 0 stands for a key without a virtual-key code; the SDL backend sends no message for it.
    int64_t vk;
  };
  // Where the two inputs disagree, the rows fix which one decides. Scancode Q with keycode a gives
  // 'A', so a Latin letter follows the keycode; scancode 1 with an ampersand gives '1', so a digit
  // goes by position.
  const std::vector<Case> cases = {
      {"letter", SDL_SCANCODE_V, SDLK_v, 0x56},
      {"letter follows the layout", SDL_SCANCODE_Q, SDLK_a, 'A'},
      {"digit row is positional", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
      {"zero key", SDL_SCANCODE_0, SDLK_0, '0'},
      {"non-latin letter by position", SDL_SCANCODE_A, 0x0444, 'A'},
      {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0x0D},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0x0D},
      {"right control is generic", SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0x11},
      {"left shift is generic", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0x10},
      {"altgr is alt", SDL_SCANCODE_RALT, SDLK_RALT, 0x12},
      {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0x1B},
      {"f5", SDL_SCANCODE_F5, SDLK_F5, 0x74},
      {"f12", SDL_SCANCODE_F12, SDLK_F12, 0x7B},
      {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, 0x60},
      {"keypad 5", SDL_SCANCODE_KP_5, SDLK_KP_5, 0x65},
      {"arrow up", SDL_SCANCODE_UP, SDLK_UP, 0x26},
      {"semicolon key", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0xBA},
      {"no code", SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, 0},
  };
  for (const Case& c : cases) {
    SDL_Keysym k{};
    k.scancode = c.scancode;
    k.sym = c.sym;
    EXPECT_EQ(virtualKey(k), c.vk) << c.name;
  }
}

}  // namespace
}  // namespace window
