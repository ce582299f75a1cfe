// The client's one top-level window: Run creates it and runs the main loop,
// handing the input record to the frame callback once per pass; the window
// is resized with ResizeClient; the renderer draws into it through the
// Vulkan hooks below (Vulkan types travel as opaque pointers, so this header
// needs neither the window system nor Vulkan). window_linux.cpp serves it
// over SDL, window_windows.cpp over user32.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"
#include "native/window/input.h"

namespace window {

// The window as the frame callback sees it: `system` is the SDL_Window on
// Linux and the HWND on Windows.
struct Handle {
  void* system = nullptr;
};

// Called once per pass of the loop with the window and its record; an error
// ends Run and is its result.
using Frame = std::function<base::Result<>(Handle, const Input&)>;

// Opens the window with the given client size, or smaller with the same
// proportions where the screen's usable area is smaller (FitClient), and
// runs the loop on the calling thread until the window closes (no error),
// the callback fails (its error unchanged) or the setup fails.
base::Result<> Run(std::string_view title, int64_t width, int64_t height, const Frame& frame);

// Gives the window a client area of the given size, keeping its position;
// a maximised window is restored first.
base::Result<> ResizeClient(Handle w, int64_t width, int64_t height);

// The Vulkan instance extensions the window's surface needs.
base::Result<std::vector<std::string>> VulkanExtensions(Handle w);
// Creates a VkSurfaceKHR for the window on the given VkInstance.
base::Result<void*> CreateVulkanSurface(Handle w, void* instance);

}  // namespace window
