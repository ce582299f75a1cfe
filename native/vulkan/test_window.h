// A real window with a Vulkan surface for the renderer's tests and
// benchmarks: an SDL window under Xvfb on Linux, a Win32 window under wine
// on Windows. Header only: nothing of the product uses it.
#pragma once

#ifdef _WIN32

#include <windows.h>
// The 16-bit pointer words, empty macros that would eat the tests' own
// names near and far.
#undef near
#undef far

#include <cstdint>
#include <string>

namespace vulkan {

class testWindow {
 public:
  testWindow(int width, int height) {
    static const ATOM registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.lpszClassName = L"BrenloRendererTest";
      return RegisterClassW(&wc);
    }();
    if (registered == 0) {
      error_ = "RegisterClassW failed";
      return;
    }
    // A pop-up window: no decoration, so the client is the whole window,
    // and none of the overlapped window's least size (wider than some of
    // the tests' windows).
    window_ = CreateWindowExW(0, L"BrenloRendererTest", L"renderer test", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window_) error_ = "CreateWindowExW failed";
    pump();
  }
  ~testWindow() {
    if (window_) DestroyWindow(window_);
  }
  testWindow(const testWindow&) = delete;
  testWindow& operator=(const testWindow&) = delete;

  // The handle the renderer takes; 0 when the window could not be made.
  uint64_t handle() const { return reinterpret_cast<uintptr_t>(window_); }
  const std::string& error() const { return error_; }
  HWND window() const { return window_; }

  void resize(int width, int height) {
    SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
  }

  // Lets the window system catch up with size changes.
  static void pump() {
    MSG m;
    for (int i = 0; i < 10; ++i) {
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
      Sleep(5);
    }
  }

 private:
  HWND window_ = nullptr;
  std::string error_;
};

}  // namespace vulkan

#else

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <string>

// Leaks of the window system's D-Bus connection and of the CPU device's
// one-time set-up are not ours; everything else is still reported. The
// loader unloads the driver with the last instance, so the driver is kept
// mapped for the leak report to name it. (The slow unwinder, which would
// trace its allocations to our calls, hangs in the driver's JIT code.)
extern "C" [[gnu::used]] inline const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libvulkan_lvp.so\n";
}

namespace vulkan {
inline const bool cpuDriverKept = dlopen("libvulkan_lvp.so", RTLD_LAZY | RTLD_NODELETE) != nullptr;
}  // namespace vulkan

namespace vulkan {

class testWindow {
 public:
  testWindow(int width, int height) {
    // Video stays up for the whole program: opening and closing the display
    // connection for every test now and then falls back to a driver
    // without Vulkan.
    static const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video) {
      error_ = SDL_GetError();
      return;
    }
    window_ = SDL_CreateWindow("renderer test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_VULKAN | SDL_WINDOW_SHOWN);
    if (!window_) error_ = SDL_GetError();
    pump();
  }
  ~testWindow() {
    if (window_) SDL_DestroyWindow(window_);
  }
  testWindow(const testWindow&) = delete;
  testWindow& operator=(const testWindow&) = delete;

  // The handle the renderer takes; 0 when the window could not be made.
  uint64_t handle() const { return reinterpret_cast<uintptr_t>(window_); }
  const std::string& error() const { return error_; }
  SDL_Window* window() const { return window_; }

  void resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    pump();
  }

  // Lets the window system catch up with size changes.
  static void pump() {
    SDL_Event e;
    for (int i = 0; i < 10; ++i) {
      while (SDL_PollEvent(&e)) {
      }
      SDL_Delay(5);
    }
  }

 private:
  SDL_Window* window_ = nullptr;
  std::string error_;
};

}  // namespace vulkan

#endif
