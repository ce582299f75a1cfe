// The system's text for a Win32 error code, for the Windows files of
// platform/: errors read "<what>: <the system's message>", so that a
// failure on Windows says what the system said.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace winerror {

// The system's message for code, without its final line end; "error <code>"
// when the system has none.
inline std::string Text(DWORD code) {
  wchar_t* buf = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buf), 0, nullptr);
  std::wstring w(buf ? buf : L"", n);
  if (buf) LocalFree(buf);
  while (!w.empty() && (w.back() == L'\n' || w.back() == L'\r' || w.back() == L' ')) w.pop_back();
  if (w.empty()) return "error " + std::to_string(code);
  const int size = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), out.data(), size, nullptr, nullptr);
  return out;
}

// "<what>: <Text(code)>", of kind NotFound for a missing file or folder.
inline base::Error Error(std::string_view what, DWORD code) {
  const bool missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
  return base::Error::New(std::string(what) + ": " + Text(code),
                          missing ? base::ErrorKind::NotFound : base::ErrorKind::Other);
}

// The same for the calling thread's last error.
inline base::Error Last(std::string_view what) { return Error(what, GetLastError()); }

}  // namespace winerror
