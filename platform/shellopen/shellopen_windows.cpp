// The shell's open operation: ShellExecuteW with no owner window, the
// default verb, the address as the file and the normal show state. The
// browser starts on its own; nothing is waited for.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <atomic>
#include <string>

#include "internal/base/format.h"
#include "internal/base/utf8.h"
#include "platform/shellopen/launch.h"

namespace shellopen {
namespace {

intptr_t systemShellExecute(void* window, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                            const wchar_t* folder, int show) {
  return reinterpret_cast<intptr_t>(ShellExecuteW(static_cast<HWND>(window), verb, file, parameters, folder, show));
}

std::atomic<ShellExecuteCall> shellExecute{systemShellExecute};

}  // namespace

ShellExecuteCall SetShellExecute(ShellExecuteCall call) {
  return shellExecute.exchange(call != nullptr ? call : systemShellExecute);
}

base::Result<> launch(std::string_view address) {
  const std::u16string text = base::ToUTF16(address);
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  // Shell handlers may be COM objects: the thread needs COM, in the
  // apartment the shell expects, unless it already has it in another.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const intptr_t r = shellExecute.load()(nullptr, nullptr, reinterpret_cast<const wchar_t*>(text.c_str()), nullptr,
                                         nullptr, SW_SHOWNORMAL);
  if (SUCCEEDED(com)) CoUninitialize();
  if (r <= 32) return base::Failf("ShellExecuteW: error %d", int64_t(r));
  return {};
}

}  // namespace shellopen
