// The clipboard reader behind Paste, over the system clipboard's Unicode
// text. Every failure gives the empty text.

// Before <windows.h>, whose macros carry the same names as the message codes
// state.h declares.
#include "native/window/state.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace window {

namespace {

constexpr size_t clipboardUnits = 256;

// The clipboard is closed again on every way out once it is open.
struct openClipboard {
  bool open = OpenClipboard(nullptr) != 0;
  ~openClipboard() {
    if (open) CloseClipboard();
  }
};

}  // namespace

std::string clipboardText() {
  const openClipboard clip;
  if (!clip.open) return "";
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return "";
  const SIZE_T size = GlobalSize(data);
  if (size < 2) return "";
  const void* locked = GlobalLock(data);
  if (locked == nullptr) return "";
  // Only whole units, at most the limit, into a zeroed buffer: a text
  // without its NUL ends at the buffer's end.
  std::u16string units(clipboardUnits, u'\0');
  RtlMoveMemory(units.data(), locked, std::min<SIZE_T>(size / 2, clipboardUnits) * 2);
  GlobalUnlock(data);
  return clipUnits(units);
}

}  // namespace window
