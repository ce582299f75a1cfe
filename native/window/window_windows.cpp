// The Win32 backend of the window: one window class over windowProc, the
// message loop of Run, the client size, and the Vulkan surface of the HWND.
// state.cpp gives the messages their meaning; this file only delivers them
// and carries out the capture each asks for.

// Before <windows.h>, whose macros carry the same names as the message codes
// state.h declares.
#include "native/window/state.h"

#include <windows.h>
// After <windows.h>, which it needs.
#include <vulkan/vulkan.h>
#include <vulkan/vulkan_win32.h>

#include <climits>

#include "internal/base/format.h"
#include "internal/base/utf8.h"
#include "native/window/fit.h"
#include "native/window/table.h"
#include "native/window/window.h"
#include "platform/winerror/winerror.h"

namespace window {

namespace {

constexpr wchar_t className[] = L"BrenloClientWindow";

// Windows by handle; a message for a handle without an entry gets the
// default treatment only.
stateTable<HWND>& table() {
  static stateTable<HWND> t;
  return t;
}

LRESULT CALLBACK windowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  state* s = table().find(h);
  if (s == nullptr) return DefWindowProcW(h, msg, wParam, lParam);
  const outcome o = windowProc(*s, msg, uint64_t(wParam), int64_t(lParam));
  if (o.mouse == capture::take) SetCapture(h);
  if (o.mouse == capture::release) ReleaseCapture();
  return o.passOn ? DefWindowProcW(h, msg, wParam, lParam) : 0;
}

// The class is registered once per process; later calls get the result of
// the first attempt, a failure included.
const base::Result<>& registerClass() {
  static const base::Result<> registered = []() -> base::Result<> {
    HINSTANCE module = GetModuleHandleW(nullptr);
    if (module == nullptr) return base::Fail(winerror::Last("GetModuleHandleW"));
    WNDCLASSW wc{};
    wc.style = 0;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = module;
    // A program without icon resource 1 gets a class without an icon.
    wc.hIcon = LoadIconW(module, MAKEINTRESOURCEW(1));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = className;
    if (RegisterClassW(&wc) == 0) return base::Fail(winerror::Last("RegisterClassW"));
    return {};
  }();
  return registered;
}

bool validSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX;
}

// The decoration of an overlapped window around a client of that size.
base::Result<Borders> bordersFor(int width, int height) {
  RECT r{0, 0, width, height};
  if (!AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE)) return base::Fail(winerror::Last("AdjustWindowRect"));
  return Borders{int(-r.left), int(-r.top), int(r.right - width), int(r.bottom - height)};
}

// The usable area of the primary screen: the screen less its task bars, or
// the whole screen when the system cannot say; empty when neither is known.
base::Rectangle workArea() {
  RECT r{};
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0) && r.right > r.left && r.bottom > r.top)
    return base::Rectangle::Rect(r.left, r.top, r.right, r.bottom);
  return base::Rectangle::Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

// Destroys the window and removes it from the table on every way out, the
// entry first, so that the messages of the destruction get the default
// treatment.
class openWindow {
 public:
  openWindow(HWND h, state* s) : h_(h) { table().enter(h_, s); }
  ~openWindow() {
    table().remove(h_);
    DestroyWindow(h_);
  }
  openWindow(const openWindow&) = delete;
  openWindow& operator=(const openWindow&) = delete;

 private:
  HWND h_;
};

}  // namespace

base::Result<> Run(std::string_view title, int64_t width, int64_t height, const Frame& frame) {
  if (title.find('\0') != std::string_view::npos) return base::Fail("window title holds a NUL character");
  const std::u16string wideTitle = base::ToUTF16(title);
  TRY(registerClass());
  if (!validSize(width, height)) return base::Failf("CreateWindowExW: invalid client size %dx%d", width, height);
  TRY_ASSIGN(const Borders b, bordersFor(int(width), int(height)));
  // Placed inside the screen's usable area, so that the title bar of a window
  // taller than the screen is never above its top.
  // Without a readable screen the system's default place serves.
  const base::Rectangle area = workArea();
  const base::Rectangle client = FitClient(int(width), int(height), area, b);
  const int x = area.Empty() ? CW_USEDEFAULT : client.Min.X - b.Left;
  const int y = area.Empty() ? CW_USEDEFAULT : client.Min.Y - b.Top;
  HWND h = CreateWindowExW(0, className, reinterpret_cast<const wchar_t*>(wideTitle.c_str()),
                           WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, client.Dx() + b.Left + b.Right,
                           client.Dy() + b.Top + b.Bottom, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (h == nullptr) return base::Fail(winerror::Last("CreateWindowExW"));

  state s;
  openWindow guard(h, &s);
  const Handle handle{h};
  MSG m;
  for (;;) {
    while (!s.closing && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) return {};
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    if (s.closing) return {};

    RECT rc;
    if (!GetClientRect(h, &rc)) return base::Fail(winerror::Last("GetClientRect"));
    s.input.Width = rc.right;
    s.input.Height = rc.bottom;
    if (IsIconic(h) || rc.right == 0 || rc.bottom == 0) {
      WaitMessage();
      continue;
    }
    // Kept from the last pass when the position cannot be read.
    POINT p;
    if (GetCursorPos(&p) && ScreenToClient(h, &p)) {
      s.input.X = p.x;
      s.input.Y = p.y;
    }
    beginFrame(s);
    TRY(frame(handle, s.input));
    endFrame(s);
  }
}

base::Result<> ResizeClient(Handle h, int64_t width, int64_t height) {
  auto* w = static_cast<HWND>(h.system);
  if (w == nullptr) return base::Fail("SetWindowPos: no window");
  if (!validSize(width, height)) return base::Failf("SetWindowPos: invalid client size %dx%d", width, height);
  RECT r{0, 0, LONG(width), LONG(height)};
  if (!AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE)) return base::Fail(winerror::Last("AdjustWindowRect"));
  if (IsZoomed(w)) ShowWindow(w, SW_RESTORE);
  if (!SetWindowPos(w, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
    return base::Fail(winerror::Last("SetWindowPos"));
  return {};
}

base::Result<std::vector<std::string>> VulkanExtensions(Handle) {
  return std::vector<std::string>{VK_KHR_SURFACE_EXTENSION_NAME, VK_KHR_WIN32_SURFACE_EXTENSION_NAME};
}

base::Result<void*> CreateVulkanSurface(Handle h, void* instance) {
  if (h.system == nullptr || instance == nullptr) return base::Fail("vkCreateWin32SurfaceKHR: no window or instance");
  VkWin32SurfaceCreateInfoKHR info{};
  info.sType = VK_STRUCTURE_TYPE_WIN32_SURFACE_CREATE_INFO_KHR;
  info.hinstance = GetModuleHandleA(nullptr);
  info.hwnd = static_cast<HWND>(h.system);
  VkSurfaceKHR surface = VK_NULL_HANDLE;
  const VkResult r = vkCreateWin32SurfaceKHR(static_cast<VkInstance>(instance), &info, nullptr, &surface);
  if (r != VK_SUCCESS)
    return base::Failf("vkCreateWin32SurfaceKHR(r->instance, &surface, NULL, &r->surface) failed (VkResult %d)",
                       int(r));
  return reinterpret_cast<void*>(surface);
}

}  // namespace window
