/*
 * Translates an SDL key by trying three sources in turn: the digit row by position, then the
 * layout's keycode, then the position again for what the keycode table does not know. Both helpers
 * answer 0 for no match, which is what lets the search move on.
 */
#include "native/window/keymap.h"

#include <SDL2/SDL.h>

#include "native/window/input.h"

namespace window {

namespace {

int64_t byKeycode(SDL_Keycode k) {
  // SDL's letter keycodes are the lowercase ASCII values, while the result is the uppercase
  // letter: SDLK_c is 'a' + 2 and gives 'A' + 2, 0x43.
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  switch (k) {
    case SDLK_BACKSPACE: return 0x08;
    case SDLK_TAB: return 0x09;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
    // Left and right share one code here, so the caller cannot tell them apart.
    case SDLK_LSHIFT: case SDLK_RSHIFT: return KeyShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return KeyControl;
    case SDLK_LALT: case SDLK_RALT: case SDLK_MODE: return KeyAlt;
    case SDLK_PAUSE: return 0x13;
    case SDLK_CAPSLOCK: return 0x14;
    case SDLK_ESCAPE: return 0x1B;
    case SDLK_SPACE: return 0x20;
    case SDLK_PAGEUP: return 0x21;
    case SDLK_PAGEDOWN: return 0x22;
    case SDLK_END: return 0x23;
    case SDLK_HOME: return 0x24;
    case SDLK_LEFT: return 0x25;
    case SDLK_UP: return 0x26;
    case SDLK_RIGHT: return 0x27;
    case SDLK_DOWN: return 0x28;
    case SDLK_PRINTSCREEN: return 0x2C;
    case SDLK_INSERT: return 0x2D;
    case SDLK_DELETE: return 0x2E;
    case SDLK_LGUI: return 0x5B;
    case SDLK_RGUI: return 0x5C;
    case SDLK_APPLICATION: return 0x5D;
    case SDLK_KP_MULTIPLY: return 0x6A;
    case SDLK_KP_PLUS: return 0x6B;
    case SDLK_KP_MINUS: return 0x6D;
    case SDLK_KP_PERIOD: return 0x6E;
    case SDLK_KP_DIVIDE: return 0x6F;
    case SDLK_NUMLOCKCLEAR: return 0x90;
    case SDLK_SCROLLLOCK: return 0x91;
    default: break;
  }
  // Relies on SDL numbering F1 to F12 without gaps: F5 gives 0x70 + 4 = 0x74.
  if (k >= SDLK_F1 && k <= SDLK_F12) return 0x70 + (k - SDLK_F1);
  // SDL places keypad 0 after keypad 9, so it cannot be part of this range and has its own test.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 0x61 + (k - SDLK_KP_1);
  if (k == SDLK_KP_0) return 0x60;
  return 0;
}

// Letters are reached here only when the keycode gave nothing, as on a Cyrillic layout, where the
// key's position then picks the Latin letter.
int64_t byScancode(SDL_Scancode c) {
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z) return 'A' + (c - SDL_SCANCODE_A);
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9) return '1' + (c - SDL_SCANCODE_1);
  switch (c) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SEMICOLON: return 0xBA;
    case SDL_SCANCODE_EQUALS: return 0xBB;
    case SDL_SCANCODE_COMMA: return 0xBC;
    case SDL_SCANCODE_MINUS: return 0xBD;
    case SDL_SCANCODE_PERIOD: return 0xBE;
    case SDL_SCANCODE_SLASH: return 0xBF;
    case SDL_SCANCODE_GRAVE: return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
    case SDL_SCANCODE_BACKSLASH: return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
    case SDL_SCANCODE_APOSTROPHE: return 0xDE;
    case SDL_SCANCODE_NONUSBACKSLASH: return 0xE2;
    default: return 0;
  }
}

}  // namespace

int64_t virtualKey(const SDL_Keysym& key) {
  // The digit row is positional: on layouts whose top row types symbols the
  // keycode is the symbol, but the system still reports the digit.
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0) return byScancode(key.scancode);
  // The layout goes before the position: on a French layout the key in the US Q position has the
  // keycode for a, and gives 'A'.
  if (int64_t vk = byKeycode(key.sym)) return vk;
  return byScancode(key.scancode);
}

}  // namespace window
