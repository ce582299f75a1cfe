// The static text window as a window of the system class "STATIC": a
// popup with a thin border, no caption and no close button, whose one line
// of text the control itself centres both ways and draws. Its messages are
// handled when the owning thread pumps them.
#include <windows.h>

#include <string>

#include "internal/base/format.h"
#include "internal/base/utf8.h"
#include "platform/dialog/dialog.h"
#include "platform/winerror/winerror.h"

namespace dialog {

struct StaticWindow::state {
  HWND window = nullptr;
  ~state() {
    if (!window) return;
    DestroyWindow(window);
    // What the system still sends about the window goes now, not into
    // the next window's first pump.
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
};

StaticWindow::StaticWindow() = default;
StaticWindow::~StaticWindow() = default;
StaticWindow::StaticWindow(StaticWindow&&) noexcept = default;
StaticWindow& StaticWindow::operator=(StaticWindow&&) noexcept = default;

base::Result<StaticWindow> StaticWindow::Open(std::string_view text, int width, int height) {
  if (width < 3 || height < 3) return base::Failf("window size %dx%d too small", width, height);
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  const std::u16string wtext = base::ToUTF16(text);
  auto s = std::make_unique<state>();
  s->window = CreateWindowExW(WS_EX_APPWINDOW, L"STATIC", reinterpret_cast<const wchar_t*>(wtext.c_str()),
                              WS_POPUP | WS_VISIBLE | WS_BORDER | SS_CENTERIMAGE | SS_CENTER, x, y, width, height,
                              nullptr, nullptr, nullptr, nullptr);
  if (!s->window) {
    // Without a desktop to show it on, the call fails without saying why.
    const DWORD err = GetLastError();
    if (err == ERROR_SUCCESS) return base::Fail("CreateWindowExW: no window could be made");
    return base::Fail(winerror::Error("CreateWindowExW", err));
  }
  StaticWindow w;
  w.s_ = std::move(s);
  return w;
}

void StaticWindow::Pump() {
  if (!s_) return;
  // Keys are not translated: the window takes no input.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

base::Rectangle StaticWindow::Bounds() const {
  if (!s_) return {};
  RECT r{};
  GetWindowRect(s_->window, &r);
  return base::Rectangle::Rect(r.left, r.top, r.right, r.bottom);
}

const uint32_t* StaticWindow::Pixels() const { return nullptr; }

}  // namespace dialog
