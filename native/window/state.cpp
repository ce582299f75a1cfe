/*
 * Applies window messages to one state and hands the result over frame by frame. Held keys and
 * buttons change the input record at once, while text and events collect beside it until
 * beginFrame swaps them in. endFrame then clears what lasts a single frame, so messages,
 * beginFrame, callback and endFrame must run in that order.
 */
#include "native/window/state.h"

#include <algorithm>

#include "internal/base/utf8.h"

namespace window {

namespace {

constexpr size_t clipboardLimit = 256;

// Releases made while another window has the focus do not arrive here, so whatever is held must be
// dropped now. Text and events go together, since Typed events hold offsets into the text.
void loseFocus(state& s) {
  s.high = 0;
  s.typed.clear();
  s.events.clear();
  s.input.Paste = nullptr;
  s.input.Keys.Clear();
  s.input.Pressed.Clear();
  s.input.Left = s.input.Right = s.input.Clicked = false;
  s.wheelUnits = 0;
  s.input.Wheel = 0;
}

void keyDown(state& s, int64_t key) {
  Input& in = s.input;
  if (in.Keys.Has(key)) return;  // auto-repeat
  in.Pressed.Add(key);
  if (key >= 0 && key < 256) s.events.push_back({Event::Key, 0, 0, key});
  // The modifiers must already be down when V arrives. Alt rules the paste out because AltGr can
  // show up as Control plus Alt.
  if (key == key::V && in.Keys.Has(key::Control) && !in.Keys.Has(key::Alt)) {
    in.Paste = clipboardText;
    s.events.push_back({Event::Paste, 0, 0, 0});
  }
  in.Keys.Add(key);
}

void wheel(state& s, uint64_t wParam) {
  // The upper word is a signed delta. Division truncates toward zero, so -200 gives -1 notch and
  // leaves -80.
  s.wheelUnits += int16_t(uint16_t(wParam >> 16));
  s.input.Wheel += s.wheelUnits / 120;
  s.wheelUnits %= 120;
}

capture buttonUp(const Input& in) { return in.Left || in.Right ? capture::keep : capture::release; }

}  // namespace

outcome windowProc(state& s, uint32_t msg, uint64_t wParam, int64_t) {
  Input& in = s.input;
  switch (msg) {
    case WM_CLOSE:
    case WM_DESTROY:
      // Not passed on: the system must not destroy the window before the
      // loop has ended; Run destroys it itself.
      s.closing = true;
      return {false, capture::keep};
    case WM_KILLFOCUS: loseFocus(s); return {true, capture::release};
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: keyDown(s, int64_t(wParam)); return {};
    case WM_KEYUP:
    case WM_SYSKEYUP: in.Keys.Remove(int64_t(wParam)); return {};
    case WM_CHAR: typeUnit(s, uint32_t(wParam & 0xFFFF)); return {false, capture::keep};
    case WM_LBUTTONDOWN:
      in.Left = in.Clicked = true;
      s.events.push_back({Event::Click, 0, 0, 0});
      return {true, capture::take};
    case WM_RBUTTONDOWN: in.Right = true; return {true, capture::take};
    case WM_LBUTTONUP: in.Left = false; return {true, buttonUp(in)};
    case WM_RBUTTONUP: in.Right = false; return {true, buttonUp(in)};
    case WM_MOUSEWHEEL: wheel(s, wParam); return {false, capture::keep};
    case WM_CAPTURECHANGED: in.Left = in.Right = false; return {};
    default: return {};
  }
}

void typeUnit(state& s, uint32_t unit) {
  // Taking the waiting half out first means that it can pair with the very next unit only.
  const uint32_t high = s.high;
  s.high = 0;
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    s.high = unit;
    return;
  }
  char32_t r = unit;
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    if (high == 0) return;
    // 0xD83D and 0xDE00 give 0x10000 + 0xF600 = U+1F600.
    r = 0x10000 + (((high - 0xD800) << 10) | (unit - 0xDC00));
  }
  if (r <= 0x1F || (r >= 0x7F && r <= 0x9F)) return;
  const uint32_t from = uint32_t(s.typed.size());
  base::AppendRune(s.typed, r);
  // Characters typed one after another are one run of text.
  if (!s.events.empty() && s.events.back().kind == Event::Typed && s.events.back().to == from) {
    s.events.back().to = uint32_t(s.typed.size());
  } else {
    s.events.push_back({Event::Typed, from, uint32_t(s.typed.size()), 0});
  }
}

void beginFrame(state& s) {
  // Swapping keeps both buffers' capacity, so steady typing does not allocate.
  s.input.Text.swap(s.typed);
  // The swap brought back the previous frame's text; offsets of new events start again at 0.
  s.typed.clear();
  s.input.Events.swap(s.events);
  s.events.clear();
}

void endFrame(state& s) {
  s.input.Pressed.Clear();
  s.input.Paste = nullptr;
  s.input.Clicked = false;
  s.input.Wheel = 0;
}

std::string clipUnits(std::u16string_view units) {
  // Cutting may split a surrogate pair; the conversion then replaces the half left over.
  units = units.substr(0, std::min(units.size(), clipboardLimit));
  if (size_t nul = units.find(u'\0'); nul != std::u16string_view::npos) units = units.substr(0, nul);
  return base::FromUTF16(units);
}

}  // namespace window
