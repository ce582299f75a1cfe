// The still layers of a frame: which frames draw them again, the image that
// keeps their picture, and the copy of that picture under a frame's moving
// part. Drawing the layers apart and copying them in gives the same pixels
// as drawing everything in one pass: the image has the swapchain's format,
// so the moving part blends over the very values it would have met.
#include <cstring>
#include <new>

#include "native/vulkan/steps.h"

namespace vulkan {
namespace {

void destroyLayerImage(Renderer* r, layerImage& l) {
  if (l.view) vkDestroyImageView(r->d, l.view, NULL);
  if (l.image) vkDestroyImage(r->d, l.image, NULL);
  if (l.memory) vkFreeMemory(r->d, l.memory, NULL);
  l.view = VK_NULL_HANDLE;
  l.image = VK_NULL_HANDLE;
  l.memory = VK_NULL_HANDLE;
  l.extent = {};
  l.valid = false;
}

// An image of the swapchain's size and format, made again when the size
// changed.
bool ensureLayerImage(Renderer* r, ErrorBuffer& err) {
  layerImage& l = r->layers;
  if (l.image && l.extent.width == r->extent.width && l.extent.height == r->extent.height) return true;
  destroyLayerImage(r, l);
  if (!createImage(r, r->extent, r->surfaceFormat.format,
                   VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT, l.image, l.memory, l.view,
                   nullptr, err))
    return false;
  l.extent = r->extent;
  return true;
}

// Keeps a copy of the layers' vertices and the background they lie on.
bool remember(layerImage& l, const void* vertices, uint64_t still, const float (&background)[4]) {
  if (l.capacity < still) {
    l.drawn.reset(new (std::nothrow) uint8_t[still]);
    l.capacity = l.drawn ? still : 0;
    if (!l.drawn) return false;
  }
  std::memcpy(l.drawn.get(), vertices, still);
  l.bytes = still;
  std::memcpy(l.background, background, sizeof l.background);
  return true;
}

}  // namespace

layerUse chooseLayers(Renderer* r, const void* vertices, uint64_t still) {
  layerImage& l = r->layers;
  if (still == 0 || !r->copyTargets) return layerUse::none;
  const bool same = l.bytes == still && std::memcmp(l.background, r->background, sizeof l.background) == 0 &&
                    std::memcmp(l.drawn.get(), vertices, still) == 0;
  const bool streak = l.changed;
  l.changed = !same;
  if (same && l.valid && l.extent.width == r->extent.width && l.extent.height == r->extent.height) {
    ++l.reused;
    return layerUse::reuse;
  }
  l.valid = false;
  if (!same && !remember(l, vertices, still, r->background)) {
    l.bytes = 0;
    return layerUse::none;
  }
  // Layers that change frame after frame (a moving camera) go straight into
  // the frame: the copy would only add to it.
  if (!same && streak) return layerUse::none;
  // Without an image the frame is drawn whole; the next one tries again.
  ErrorBuffer ignored{};
  if (!ensureLayerImage(r, ignored)) {
    destroyLayerImage(r, l);
    return layerUse::none;
  }
  l.valid = true;
  ++l.redrawn;
  return layerUse::redraw;
}

void recordLayers(Renderer* r, VkImage frame, int32_t width, int32_t height, uint64_t still, layerUse use) {
  layerImage& l = r->layers;
  if (use == layerUse::redraw) {
    // The image's last reader was the copy of the frame before.
    drawCleared(r, l.image, l.view, VK_PIPELINE_STAGE_TRANSFER_BIT, width, height, still);
    vkCmdEndRendering(r->cmd);
    imageBarrier(r, l.image, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT,
                 VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, VK_ACCESS_TRANSFER_READ_BIT);
  }
  // The submission waits for the acquired image at the transfer stage.
  imageBarrier(r, frame, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
               VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, 0, VK_ACCESS_TRANSFER_WRITE_BIT);
  VkImageCopy region{};
  region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
  region.dstSubresource = region.srcSubresource;
  region.extent = {r->extent.width, r->extent.height, 1};
  vkCmdCopyImage(r->cmd, l.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, frame, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1,
                 &region);
  imageBarrier(r, frame, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
               VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
               VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_ACCESS_COLOR_ATTACHMENT_READ_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT);
}

void forgetLayers(Renderer* r) { r->layers.valid = false; }

void releaseLayers(Renderer* r) {
  destroyLayerImage(r, r->layers);
  r->layers.drawn.reset();
  r->layers.capacity = 0;
  r->layers.bytes = 0;
}

}  // namespace vulkan
