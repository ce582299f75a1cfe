// The SDL backend of the window: SDL events become the Windows messages that
// state.cpp gives meaning to, and the loop follows the message loop's steps.
#include "native/window/window.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_vulkan.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "internal/base/format.h"
#include "internal/base/utf8.h"
#include "native/window/fit.h"
#include "native/window/keymap.h"
#include "native/window/state.h"
#include "native/window/table.h"

namespace window {

namespace {

// Windows by SDL window id.
stateTable<uint32_t>& table() {
  static stateTable<uint32_t> t;
  return t;
}

// The video subsystem is set up once per process; later calls get the result
// of the first attempt, a failure included.
const base::Result<>& videoReady() {
  static const base::Result<> ready = []() -> base::Result<> {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return base::Failf("SDL_InitSubSystem: %s", SDL_GetError());
    return {};
  }();
  return ready;
}

bool validSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX;
}

void applyCapture(capture c) {
  // Capture needs the focus on some systems; a refusal changes nothing here.
  if (c == capture::take) SDL_CaptureMouse(SDL_TRUE);
  if (c == capture::release) SDL_CaptureMouse(SDL_FALSE);
}

void send(state& s, uint32_t msg, uint64_t wParam) { applyCapture(windowProc(s, msg, wParam).mouse); }

uint32_t eventWindow(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    case SDL_WINDOWEVENT: return e.window.windowID;
    default: return 0;
  }
}

void deliverButton(state& s, const SDL_MouseButtonEvent& b, bool down) {
  if (b.which == SDL_TOUCH_MOUSEID) return;
  if (b.button == SDL_BUTTON_LEFT) send(s, down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0);
  if (b.button == SDL_BUTTON_RIGHT) send(s, down ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0);
}

void deliverWheel(state& s, const SDL_MouseWheelEvent& w) {
  double notches = w.preciseY;
  if (w.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  const long units = std::lround(notches * 120);
  if (units == 0) return;
  const int16_t delta = int16_t(std::clamp<long>(units, INT16_MIN, INT16_MAX));
  send(s, WM_MOUSEWHEEL, uint64_t(uint16_t(delta)) << 16);
}

void deliver(state& s, const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int64_t vk = virtualKey(e.key.keysym);
      if (vk == 0) return;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      const uint32_t msg = e.type == SDL_KEYDOWN ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
      send(s, msg, uint64_t(vk));
      return;
    }
    case SDL_TEXTINPUT:
      for (char16_t unit : base::ToUTF16(e.text.text)) send(s, WM_CHAR, unit);
      return;
    case SDL_MOUSEBUTTONDOWN: deliverButton(s, e.button, true); return;
    case SDL_MOUSEBUTTONUP: deliverButton(s, e.button, false); return;
    case SDL_MOUSEWHEEL: deliverWheel(s, e.wheel); return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) send(s, WM_KILLFOCUS, 0);
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) send(s, WM_CLOSE, 0);
      return;
    default: return;
  }
}

// Removes the window from the table and destroys it on every way out.
class openWindow {
 public:
  openWindow(SDL_Window* w, state* s) : w_(w), id_(SDL_GetWindowID(w)) { table().enter(id_, s); }
  ~openWindow() {
    table().remove(id_);
    SDL_CaptureMouse(SDL_FALSE);
    SDL_DestroyWindow(w_);
    // A quit request that ended this window must not end the next one.
    SDL_FlushEvent(SDL_QUIT);
  }
  openWindow(const openWindow&) = delete;
  openWindow& operator=(const openWindow&) = delete;

 private:
  SDL_Window* w_;
  uint32_t id_;
};

// The pointer over the window, or captured by it, is where the window's own
// motion events put it (beyond the client area while captured). SDL's
// desktop-wide state follows raw device events only, which injected and
// remote input do not produce, so it is read only when the pointer is
// outside the window, where no motion events come.
void readPointer(SDL_Window* w, Input& in) {
  if (SDL_GetMouseFocus() == w || (SDL_GetWindowFlags(w) & SDL_WINDOW_MOUSE_CAPTURE) != 0) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    in.X = x;
    in.Y = y;
    return;
  }
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(w, &wx, &wy);
  in.X = int64_t(gx) - wx;
  in.Y = int64_t(gy) - wy;
}

// Fits the new window into the usable area of its screen. Borders the
// system does not know yet count as none.
void placeOnScreen(SDL_Window* w, int width, int height) {
  const int display = std::max(SDL_GetWindowDisplayIndex(w), 0);
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
  Borders b;
  if (SDL_GetWindowBordersSize(w, &b.Top, &b.Left, &b.Bottom, &b.Right) != 0) b = {};
  const base::Rectangle client =
      FitClient(width, height, base::Rectangle::Rect(usable.x, usable.y, usable.x + usable.w, usable.y + usable.h), b);
  SDL_SetWindowSize(w, client.Dx(), client.Dy());
  SDL_SetWindowPosition(w, client.Min.X, client.Min.Y);
}

}  // namespace

base::Result<> Run(std::string_view title, int64_t width, int64_t height, const Frame& frame) {
  if (title.find('\0') != std::string_view::npos) return base::Fail("window title holds a NUL character");
  TRY(videoReady());
  if (!validSize(width, height)) return base::Failf("SDL_CreateWindow: invalid client size %dx%d", width, height);
  const std::string name(title);
  // Made hidden, fitted into the screen, then shown: the system's default
  // place can put the top of a window taller than the screen above it.
  SDL_Window* w = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, int(width),
                                   int(height), SDL_WINDOW_VULKAN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (w == nullptr) return base::Failf("SDL_CreateWindow: %s", SDL_GetError());
  placeOnScreen(w, int(width), int(height));
  SDL_ShowWindow(w);

  state s;
  openWindow guard(w, &s);
  const Handle handle{w};
  SDL_Event e;
  for (;;) {
    while (!s.closing && SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) return {};
      if (state* target = table().find(eventWindow(e))) deliver(*target, e);
    }
    if (s.closing) return {};

    int cw = 0, ch = 0;
    SDL_GetWindowSize(w, &cw, &ch);
    s.input.Width = cw;
    s.input.Height = ch;
    if ((SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) != 0 || cw == 0 || ch == 0) {
      SDL_WaitEvent(nullptr);
      continue;
    }
    readPointer(w, s.input);
    beginFrame(s);
    TRY(frame(handle, s.input));
    endFrame(s);
  }
}

base::Result<> ResizeClient(Handle h, int64_t width, int64_t height) {
  auto* w = static_cast<SDL_Window*>(h.system);
  if (w == nullptr) return base::Fail("SDL_SetWindowSize: no window");
  if (!validSize(width, height)) return base::Failf("SDL_SetWindowSize: invalid client size %dx%d", width, height);
  if ((SDL_GetWindowFlags(w) & SDL_WINDOW_MAXIMIZED) != 0) SDL_RestoreWindow(w);
  SDL_SetWindowSize(w, int(width), int(height));
  return {};
}

base::Result<std::vector<std::string>> VulkanExtensions(Handle h) {
  auto* w = static_cast<SDL_Window*>(h.system);
  unsigned count = 0;
  if (!SDL_Vulkan_GetInstanceExtensions(w, &count, nullptr))
    return base::Failf("SDL_Vulkan_GetInstanceExtensions: %s", SDL_GetError());
  std::vector<const char*> names(count);
  if (!SDL_Vulkan_GetInstanceExtensions(w, &count, names.data()))
    return base::Failf("SDL_Vulkan_GetInstanceExtensions: %s", SDL_GetError());
  return std::vector<std::string>(names.begin(), names.begin() + count);
}

base::Result<void*> CreateVulkanSurface(Handle h, void* instance) {
  auto* w = static_cast<SDL_Window*>(h.system);
  if (w == nullptr || instance == nullptr) return base::Fail("SDL_Vulkan_CreateSurface: no window or instance");
  VkSurfaceKHR surface{};
  if (!SDL_Vulkan_CreateSurface(w, static_cast<VkInstance>(instance), &surface))
    return base::Failf("SDL_Vulkan_CreateSurface: %s", SDL_GetError());
  return reinterpret_cast<void*>(surface);
}

}  // namespace window
