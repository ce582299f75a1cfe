// Copies the rendered swapchain image into a host-visible buffer for tests.
#include "native/vulkan/readback.h"

#include <cstring>

#include "native/vulkan/steps.h"

namespace vulkan {

// Copies drawn frames to host memory and hands out the last one. enableReadback drops the
// swapchain so that the next drawFrame makes one whose images can be copied from; the queue must
// be idle for that. drawFrame then calls recordCapture before presenting and sets valid once the
// queue is idle, and readback returns an empty Frame until then.
void enableReadback(Renderer* r) {
  r->capture.enabled = true;
  destroySwapchain(r);
}

void releaseCapture(Renderer* r) {
  frameCapture& c = r->capture;
  hostBuffer b{c.buffer, c.memory, c.mapped, c.size};
  destroyHostBuffer(r, b);
  c.buffer = VK_NULL_HANDLE;
  c.memory = VK_NULL_HANDLE;
  c.mapped = nullptr;
  c.size = 0;
  c.valid = false;
}

// Must be called outside rendering with the image in the colour attachment layout, and leaves it
// in that layout.
bool recordCapture(Renderer* r, VkImage image, ErrorBuffer& err) {
  frameCapture& c = r->capture;
  VkDeviceSize bytes = VkDeviceSize(r->extent.width) * r->extent.height * 4;
  // The buffer only grows: after 800 by 600, which takes 1920000 bytes, a smaller frame fills just
  // its start.
  if (c.size < bytes) {
    releaseCapture(r);
    hostBuffer made;
    if (!createHostBuffer(r, bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, made, err)) {
      destroyHostBuffer(r, made);
      return false;
    }
    c.buffer = made.buffer;
    c.memory = made.memory;
    c.mapped = made.mapped;
    c.size = bytes;
  }
  c.extent = r->extent;
  imageBarrier(r, image, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
               VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
               VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT);
  VkBufferImageCopy region{};
  region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  region.imageExtent = {r->extent.width, r->extent.height, 1};
  vkCmdCopyImageToBuffer(r->cmd, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, c.buffer, 1, &region);
  imageBarrier(r, image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
               VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
               VK_ACCESS_TRANSFER_READ_BIT, VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT);
  return true;
}

Frame readback(const Renderer* r) {
  const frameCapture& c = r->capture;
  Frame f;
  if (!c.valid) return f;
  f.width = c.extent.width;
  f.height = c.extent.height;
  f.pixels.resize(size_t(f.width) * f.height * 4);
  std::memcpy(f.pixels.data(), c.mapped, f.pixels.size());
  // This format stores blue first, so bytes 0 and 2 of each pixel change places.
  if (r->surfaceFormat.format == VK_FORMAT_B8G8R8A8_UNORM)
    for (size_t i = 0; i < f.pixels.size(); i += 4) std::swap(f.pixels[i], f.pixels[i + 2]);
  return f;
}

}  // namespace vulkan
