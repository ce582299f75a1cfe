/*
 * Maps an SDL key to the code kept in the input record, using the named key constants. The entry
 * point at the end chooses between two tables, one keyed by what the layout produces and one by
 * where the key sits. A key in neither gives 0, so 0 must stay free of any real key.
 */
#include "native/window/keymap.h"

#include <SDL2/SDL.h>

#include "native/window/input.h"

namespace window {

namespace {

// Holds the keys whose identity comes from the layout or is the same on every layout. Punctuation
// is left out on purpose: its keycode changes with the layout, so it falls through to the position
// table.
int64_t byKeycode(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  switch (k) {
    case SDLK_BACKSPACE: return key::Backspace;
    case SDLK_TAB: return key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key::Enter;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return key::Control;
    // SDLK_MODE is the AltGr key of some layouts, and counts as Alt like the other two.
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_MODE: return key::Alt;
    case SDLK_PAUSE: return key::Pause;
    case SDLK_CAPSLOCK: return key::CapsLock;
    case SDLK_ESCAPE: return key::Escape;
    case SDLK_SPACE: return key::Space;
    case SDLK_PAGEUP: return key::PageUp;
    case SDLK_PAGEDOWN: return key::PageDown;
    case SDLK_END: return key::End;
    case SDLK_HOME: return key::Home;
    case SDLK_LEFT: return key::Left;
    case SDLK_UP: return key::Up;
    case SDLK_RIGHT: return key::Right;
    case SDLK_DOWN: return key::Down;
    case SDLK_PRINTSCREEN: return key::PrintScreen;
    case SDLK_INSERT: return key::Insert;
    case SDLK_DELETE: return key::Delete;
    case SDLK_LGUI: return key::LeftWindows;
    case SDLK_RGUI: return key::RightWindows;
    case SDLK_APPLICATION: return key::Applications;
    case SDLK_KP_MULTIPLY: return key::Multiply;
    case SDLK_KP_PLUS: return key::Add;
    case SDLK_KP_MINUS: return key::Subtract;
    case SDLK_KP_PERIOD: return key::Decimal;
    case SDLK_KP_DIVIDE: return key::Divide;
    case SDLK_NUMLOCKCLEAR: return key::NumLock;
    case SDLK_SCROLLLOCK: return key::ScrollLock;
    default: break;
  }
  // The offset is valid only up to F12, since SDL numbers F13 and later in a separate run; those
  // keys end up as 0.
  if (k >= SDLK_F1 && k <= SDLK_F12) return key::F1 + (k - SDLK_F1);
  // Keypad 1 comes first in SDL's run, hence the extra 1: keypad 3 gives Numpad0 + 1 + 2.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return key::Numpad0 + 1 + (k - SDLK_KP_1);
  if (k == SDLK_KP_0) return key::Numpad0;
  return 0;
}

// Scancodes name the physical key by its US position, whatever symbol is printed on it.
int64_t byScancode(SDL_Scancode c) {
  if (c >= SDL_SCANCODE_A && c <= SDL_SCANCODE_Z) return 'A' + (c - SDL_SCANCODE_A);
  // SDL orders the row 1 to 9 and then 0, whereas '0' comes before '1' in ASCII, so 0 needs its
  // own case below.
  if (c >= SDL_SCANCODE_1 && c <= SDL_SCANCODE_9) return '1' + (c - SDL_SCANCODE_1);
  switch (c) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SEMICOLON: return key::Semicolon;
    case SDL_SCANCODE_EQUALS: return key::Equals;
    case SDL_SCANCODE_COMMA: return key::Comma;
    case SDL_SCANCODE_MINUS: return key::Minus;
    case SDL_SCANCODE_PERIOD: return key::Period;
    case SDL_SCANCODE_SLASH: return key::Slash;
    case SDL_SCANCODE_GRAVE: return key::Grave;
    case SDL_SCANCODE_LEFTBRACKET: return key::LeftBracket;
    case SDL_SCANCODE_BACKSLASH: return key::Backslash;
    case SDL_SCANCODE_RIGHTBRACKET: return key::RightBracket;
    case SDL_SCANCODE_APOSTROPHE: return key::Quote;
    case SDL_SCANCODE_NONUSBACKSLASH: return key::Oem102;
    default: return 0;
  }
}

}  // namespace

int64_t virtualKey(const SDL_Keysym& key) {
  // The digit row is positional: on layouts whose top row types symbols the
  // keycode is the symbol, but the system still reports the digit.
  if (key.scancode >= SDL_SCANCODE_1 && key.scancode <= SDL_SCANCODE_0) return byScancode(key.scancode);
  // A nonzero keycode match ends the search. A semicolon key has no entry there, so it goes on to
  // the position table and gives key::Semicolon.
  if (int64_t vk = byKeycode(key.sym)) return vk;
  return byScancode(key.scancode);
}

}  // namespace window
