// Test-only readback of drawn frames: the swapchain images are made
// copyable and each frame is copied to a host-visible buffer before it is
// presented, so tests can compare what the device drew.
#pragma once

#include <cstdint>
#include <vector>

#include "native/vulkan/renderer.h"

namespace vulkan {

// Turns the copy on; the swapchain is rebuilt with copyable images.
void enableReadback(Renderer* r);

// The last drawn frame as tight RGBA rows (converted from the swapchain
// format), with its size; empty when no frame was drawn since enabling.
struct Frame {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> pixels;
};
Frame readback(const Renderer* r);

}  // namespace vulkan
