// Message boxes with MessageBoxW: no owner window, an OK button and the
// error or information icon.
#include <windows.h>

#include "internal/base/utf8.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/dialog_seam.h"
#include "platform/winerror/winerror.h"

namespace dialog {

MessageCalls& messageCalls() {
  static MessageCalls calls;
  return calls;
}

base::Result<> ShowMessage(std::string_view caption, std::string_view text, Icon icon) {
  const std::u16string wcaption = base::ToUTF16(caption), wtext = base::ToUTF16(text);
  const UINT type = MB_OK | (icon == Icon::Error ? MB_ICONERROR : MB_ICONINFORMATION);
  if (messageCalls().messageBox(nullptr, reinterpret_cast<const wchar_t*>(wtext.c_str()),
                                reinterpret_cast<const wchar_t*>(wcaption.c_str()), type) == 0) {
    return base::Fail(winerror::Last("MessageBoxW"));
  }
  return {};
}

}  // namespace dialog
