// The window's message semantics, kept free of any windowing system: the
// state of one window and the effect of each Windows message on it. The SDL
// backend turns its events into these messages; tests feed them directly.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "native/window/input.h"

namespace window {

// The Windows message codes the state reacts to.
enum message : uint32_t {
  WM_DESTROY = 0x0002,
  WM_KILLFOCUS = 0x0008,
  WM_CLOSE = 0x0010,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  // Alt+character: left to the system's menu keys, never typed text.
  WM_SYSCHAR = 0x0106,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_MOUSEWHEEL = 0x020A,
  WM_CAPTURECHANGED = 0x0215,
};

// What the backend must do with the mouse capture after a message.
enum class capture { keep, take, release };

struct outcome {
  // The message goes on to the system's default handling.
  bool passOn = true;
  capture mouse = capture::keep;
};

// One window's record and what is not yet worth delivering.
struct state {
  Input input;
  bool closing = false;
  // Wheel movement below a whole notch, in 1/120 notch, with its sign.
  int64_t wheelUnits = 0;
  // Characters received since the last frame.
  std::string typed;
  // Events received since the last frame; their text is in typed.
  std::vector<Event> events;
  // A UTF-16 high surrogate waiting for its low half; 0 when none.
  uint32_t high = 0;
};

outcome windowProc(state& s, uint32_t msg, uint64_t wParam, int64_t lParam = 0);

// One UTF-16 unit of a WM_CHAR message.
void typeUnit(state& s, uint32_t unit);

// Before the callback: the typed text and the events become the frame's
// Text and Events.
void beginFrame(state& s);
// After the callback: the per-frame fields are cleared.
void endFrame(state& s);

// The clipboard reader's limit: at most 256 UTF-16 units, up to the first
// NUL, as UTF-8 with unpaired surrogates replaced.
std::string clipUnits(std::u16string_view units);

// The reader that Paste carries.
std::string clipboardText();

}  // namespace window
