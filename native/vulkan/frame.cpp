// The swapchain and one frame: rebuilt on resize or when out of date, FIFO
// presentation, and the wait for an idle queue that paces the window loop.
// A frame the presentation engine has no image for is skipped; only a lost
// device, or a lost surface that cannot be made again, fails it.
#include <algorithm>
#include <cstring>
#include <new>

#include "native/vulkan/steps.h"

namespace vulkan {
namespace {

// Draws one frame into a swapchain image and presents it. drawFrame copies the vertices into the
// staging buffer, acquires an image, records the still layers and the moving part, submits,
// presents and waits for the queue to go idle. That wait lets one command buffer, one staging
// buffer and one acquire semaphore serve frame after frame. A null swap asks for a rebuild: an
// out-of-date swapchain is destroyed, and the next drawFrame makes another. drawFrame returns 0
// for a skipped frame as well as a drawn one, and 1 for a failure.
constexpr uint32_t maxImages = 32;
// A hidden or covered window or a busy compositor may keep every image for a
// long time: the frame is skipped after this wait so that the window loop
// goes on serving events, and the next frame asks again.
constexpr uint64_t acquireTimeoutNs = 100'000'000;

// True does not promise a swapchain: a lost surface that was remade and a surface of zero size
// also return true, so the caller tests swap afterwards.
bool rebuildSwapchain(Renderer* r, uint32_t width, uint32_t height, ErrorBuffer& err) {
  destroySwapchain(r);
  VkSurfaceCapabilitiesKHR caps;
  VkResult got = vkGetPhysicalDeviceSurfaceCapabilitiesKHR(r->physical, r->surface, &caps);
  // The frame is skipped; the next one builds on the new surface.
  if (got == VK_ERROR_SURFACE_LOST_KHR) return remakeSurface(r, err);
  if (!check(got, "vkGetPhysicalDeviceSurfaceCapabilitiesKHR(r->physical, r->surface, &caps)", err)) return false;
  r->extent = caps.currentExtent;
  // Some window systems leave the size to the swapchain; then it is the
  // client size, within what the surface allows.
  if (r->extent.width == UINT32_MAX && r->extent.height == UINT32_MAX)
    r->extent = {std::clamp(width, caps.minImageExtent.width, caps.maxImageExtent.width),
                 std::clamp(height, caps.minImageExtent.height, caps.maxImageExtent.height)};
  // A minimised window can report a zero size, for which no swapchain may be created; swap stays
  // null and a later frame asks again.
  if (r->extent.width == 0 || r->extent.height == 0) return true;

  // A maximum of 0 means no limit. A minimum of 2 gives 3 images, or 2 when the maximum is 2.
  uint32_t images = caps.minImageCount + 1;
  if (caps.maxImageCount > 0 && images > caps.maxImageCount) images = caps.maxImageCount;
  auto info = vkInfo<VkSwapchainCreateInfoKHR>(VK_STRUCTURE_TYPE_SWAPCHAIN_CREATE_INFO_KHR);
  info.surface = r->surface;
  info.minImageCount = images;
  info.imageFormat = r->surfaceFormat.format;
  info.imageColorSpace = r->surfaceFormat.colorSpace;
  info.imageExtent = r->extent;
  info.imageArrayLayers = 1;
  info.imageUsage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
  // When this is false, chooseLayers returns none and frames are drawn whole.
  r->copyTargets = (caps.supportedUsageFlags & VK_IMAGE_USAGE_TRANSFER_DST_BIT) != 0;
  if (r->copyTargets) info.imageUsage |= VK_IMAGE_USAGE_TRANSFER_DST_BIT;
  if (r->capture.enabled) info.imageUsage |= VK_IMAGE_USAGE_TRANSFER_SRC_BIT;
  info.imageSharingMode = VK_SHARING_MODE_EXCLUSIVE;
  info.preTransform = caps.currentTransform;
  info.compositeAlpha = VK_COMPOSITE_ALPHA_OPAQUE_BIT_KHR;
  // FIFO is the mode Vulkan requires of a surface that can present, so the modes need no query.
  info.presentMode = VK_PRESENT_MODE_FIFO_KHR;
  info.clipped = VK_TRUE;
  if (!check(vkCreateSwapchainKHR(r->d, &info, NULL, &r->swap), "vkCreateSwapchainKHR(r->d, &info, NULL, &r->swap)",
             err))
    return false;

  // Goes in as the room in the list and comes back as the number of images, which may be more than
  // the minimum asked for.
  uint32_t count = maxImages;
  VkImage list[maxImages];
  if (!check(vkGetSwapchainImagesKHR(r->d, r->swap, &count, list),
             "vkGetSwapchainImagesKHR(r->d, r->swap, &count, images)", err))
    return false;
  r->targets.reset(new (std::nothrow) target[count]());
  if (!r->targets) return fail(err, "Swapchain allocation failed");
  // Set before the loop so that destroySwapchain can release a partly filled array; entries not
  // reached are still null and are skipped.
  r->targetCount = count;
  for (uint32_t i = 0; i < count; ++i) {
    r->targets[i].image = list[i];
    // The semaphore belongs to the image because an idle queue does not prove that presentation is
    // done with it; acquiring the same image again does.
    auto sem = vkInfo<VkSemaphoreCreateInfo>(VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO);
    if (!check(vkCreateSemaphore(r->d, &sem, NULL, &r->targets[i].done),
               "vkCreateSemaphore(r->d, &sem, NULL, &r->targets[i].done)", err) ||
        !createView(r, list[i], r->surfaceFormat.format, &r->targets[i].view, err))
      return false;
  }
  return true;
}

}  // namespace

// The view's image must already be in the colour attachment layout. Rendering is left open for the
// caller to end. Without clear, the pixels copied in by recordLayers are kept.
void beginRendering(Renderer* r, VkImageView view, bool clear) {
  auto colour = vkInfo<VkRenderingAttachmentInfo>(VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO);
  colour.imageView = view;
  colour.imageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
  colour.loadOp = clear ? VK_ATTACHMENT_LOAD_OP_CLEAR : VK_ATTACHMENT_LOAD_OP_LOAD;
  colour.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
  colour.clearValue.color = {{r->background[0], r->background[1], r->background[2], r->background[3]}};
  auto rendering = vkInfo<VkRenderingInfo>(VK_STRUCTURE_TYPE_RENDERING_INFO);
  rendering.renderArea = {{0, 0}, r->extent};
  rendering.layerCount = 1;
  rendering.colorAttachmentCount = 1;
  rendering.pColorAttachments = &colour;
  vkCmdBeginRendering(r->cmd, &rendering);
}

// Starting from the undefined layout gives up the old pixels, which the clear replaces anyway. The
// layout change waits for the stage in after, the image's last use. Rendering is still open on
// return.
void drawCleared(Renderer* r, VkImage image, VkImageView view, VkPipelineStageFlags after, int32_t width,
                 int32_t height, uint64_t bytes) {
  imageBarrier(r, image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, after,
               VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, 0, VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT);
  beginRendering(r, view, true);
  recordDraw(r, width, height, 0, bytes);
}

// Draws the vertex bytes from `from` up to `to`, inside open rendering. Opaque runs and the gaps
// between them are drawn in vertex order, so what overlaps keeps its painting order.
void recordDraw(Renderer* r, int32_t width, int32_t height, uint64_t from, uint64_t to) {
  if (to <= from) return;
  VkViewport viewport{0, 0, float(r->extent.width), float(r->extent.height), 0, 1};
  VkRect2D scissor{{0, 0}, r->extent};
  vkCmdSetViewport(r->cmd, 0, 1, &viewport);
  vkCmdSetScissor(r->cmd, 0, 1, &scissor);
  // Both pipelines share the layout: the set and constants stay bound
  // across a change of pipeline.
  vkCmdBindDescriptorSets(r->cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, r->pipelineLayout, 0, 1, &r->set, 0, NULL);
  // Clip space is 2 wide: for a width of 800 the factor is 0.0025, so 400 becomes 1.
  scalePush scale{{2.0f / float(width), 2.0f / float(height)}};
  vkCmdPushConstants(r->cmd, r->pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof scale, &scale);
  float rows = float(r->texture.rows), imageHeight = float(r->texture.height);
  // With 512 valid rows in an image 1024 high these are 0.5 and 511.5 / 1024. The second is the
  // centre of the last valid row, where linear filtering takes nothing from the stale row below.
  rowsPush atlas{{rows / imageHeight, (rows - 0.5f) / imageHeight}};
  vkCmdPushConstants(r->cmd, r->pipelineLayout, VK_SHADER_STAGE_FRAGMENT_BIT, rowsPushOffset, sizeof atlas, &atlas);
  VkDeviceSize offset = 0;
  vkCmdBindVertexBuffers(r->cmd, 0, 1, &r->buffer, &offset);
  VkPipeline bound = VK_NULL_HANDLE;
  auto draw = [&](VkPipeline pipeline, uint64_t a, uint64_t b) {
    if (b <= a) return;
    if (pipeline != bound) vkCmdBindPipeline(r->cmd, VK_PIPELINE_BIND_POINT_GRAPHICS, bound = pipeline);
    // Bytes 192 to 576 draw 12 vertices starting at vertex 6.
    vkCmdDraw(r->cmd, uint32_t((b - a) / vertexBytes), 1, uint32_t(a / vertexBytes), 0);
  };
  // The runs are in order: what lies between them is blended.
  uint64_t at = from;
  // Run offsets count floats. With bytes 0 to 960 and one run (48, 144), bytes 0-192 are blended,
  // 192-576 opaque and 576-960 blended.
  for (size_t i = 0; i < r->opaqueRunCount && at < to; ++i) {
    const uint64_t a = std::max<uint64_t>(r->opaqueRuns[2 * i] * sizeof(float), at);
    const uint64_t b = std::min<uint64_t>(r->opaqueRuns[2 * i + 1] * sizeof(float), to);
    // A run that ends before the range is passed over, as the still layers' runs are when only the
    // moving part is drawn.
    if (b <= a) continue;
    draw(r->pipeline, at, a);
    draw(r->opaquePipeline, a, b);
    at = b;
  }
  draw(r->pipeline, at, to);
}

// Nothing here waits, so the queue must be idle. The images belong to the swapchain and go with
// it; only their views and semaphores are destroyed singly.
void destroySwapchain(Renderer* r) {
  for (uint32_t i = 0; i < r->targetCount; ++i) {
    if (r->targets[i].view) vkDestroyImageView(r->d, r->targets[i].view, NULL);
    if (r->targets[i].done) vkDestroySemaphore(r->d, r->targets[i].done, NULL);
  }
  r->targets.reset();
  r->targetCount = 0;
  if (r->swap) vkDestroySwapchainKHR(r->d, r->swap, NULL);
  r->swap = VK_NULL_HANDLE;
}

// The first `still` bytes of the vertices are the still layers, the rest the moving part. With no
// vertices the frame is still cleared and presented.
int drawFrame(Renderer* r, int32_t width, int32_t height, const void* vertices, uint64_t bytes, uint64_t still,
              ErrorBuffer& err) {
  // A surface that could not be made again is asked for on every frame.
  if (!r->surface && !remakeSurface(r, err)) return 1;
  if (!r->swap || r->extent.width != uint32_t(width) || r->extent.height != uint32_t(height)) {
    if (!rebuildSwapchain(r, uint32_t(width), uint32_t(height), err)) return 1;
    if (!r->swap) return 0;
  }
  if (bytes > 0) {
    // Asks for half as much again, 1500 bytes for 1000, so that slowly growing frames do not each
    // need a new buffer.
    if (r->capacity < bytes && !ensureStaging(r, bytes + bytes / 2, err)) return 1;
    r->frameStaging = std::max(r->frameStaging, r->capacity);
    std::memcpy(r->mapped, vertices, bytes);
  }

  uint32_t index = 0;
  VkResult acquired = vkAcquireNextImageKHR(r->d, r->swap, acquireTimeoutNs, r->ready, VK_NULL_HANDLE, &index);
  switch (acquired) {
    case VK_SUCCESS:
    // A suboptimal image is acquired all the same and the semaphore will be signalled, so the
    // frame goes on.
    case VK_SUBOPTIMAL_KHR: break;
    case VK_TIMEOUT:
    // No image was acquired and the semaphore stays unsignalled, so the next frame can use it
    // again.
    case VK_NOT_READY: return 0;
    case VK_ERROR_OUT_OF_DATE_KHR: destroySwapchain(r); return 0;
    case VK_ERROR_SURFACE_LOST_KHR: return remakeSurface(r, err) ? 0 : 1;
    case VK_ERROR_DEVICE_LOST:
      check(acquired, "vkAcquireNextImageKHR(r->d, r->swap, timeout, r->ready, NULL, &index)", err);
      return 1;
    default: fail(err, "Image acquisition failed (%d)", int(acquired)); return 1;
  }
  target& t = r->targets[index];

  auto begin = vkInfo<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  if (!check(vkBeginCommandBuffer(r->cmd, &begin), "vkBeginCommandBuffer(cmd, &begin)", err)) return 1;
  const layerUse layers = chooseLayers(r, vertices, still);
  // Without layers one cleared pass draws all the vertices. Otherwise the layers' picture is
  // copied in first and only the bytes from `still` on are drawn over it.
  if (layers == layerUse::none) {
    drawCleared(r, t.image, t.view, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, width, height, bytes);
  } else {
    recordLayers(r, t.image, width, height, still, layers);
    beginRendering(r, t.view, false);
    recordDraw(r, width, height, still, bytes);
  }
  vkCmdEndRendering(r->cmd);
  if (r->capture.enabled && !recordCapture(r, t.image, err)) return 1;
  // recordCapture puts the image back into the colour attachment layout, so this barrier fits with
  // or without a capture.
  imageBarrier(r, t.image, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
               VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT,
               VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT, 0);
  if (!check(vkEndCommandBuffer(r->cmd), "vkEndCommandBuffer(cmd)", err)) return 1;

  // A frame that starts with the layers' copy writes the image at the
  // transfer stage.
  VkPipelineStageFlags wait = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT | VK_PIPELINE_STAGE_TRANSFER_BIT;
  auto submit = vkInfo<VkSubmitInfo>(VK_STRUCTURE_TYPE_SUBMIT_INFO);
  submit.waitSemaphoreCount = 1;
  submit.pWaitSemaphores = &r->ready;
  submit.pWaitDstStageMask = &wait;
  submit.commandBufferCount = 1;
  submit.pCommandBuffers = &r->cmd;
  submit.signalSemaphoreCount = 1;
  submit.pSignalSemaphores = &t.done;
  if (!check(vkQueueSubmit(r->queue, 1, &submit, NULL), "vkQueueSubmit(r->queue, 1, &submit, NULL)", err)) return 1;

  auto present = vkInfo<VkPresentInfoKHR>(VK_STRUCTURE_TYPE_PRESENT_INFO_KHR);
  present.waitSemaphoreCount = 1;
  present.pWaitSemaphores = &t.done;
  present.swapchainCount = 1;
  present.pSwapchains = &r->swap;
  present.pImageIndices = &index;
  VkResult presented = vkQueuePresentKHR(r->queue, &present);
  // Waits before the present result is looked at, because the branches below may destroy objects
  // the frame is still using.
  if (!check(vkQueueWaitIdle(r->queue), "vkQueueWaitIdle(r->queue)", err)) return 1;
  // Only now has the copy into the capture buffer finished.
  if (r->capture.enabled) r->capture.valid = true;
  if (presented == VK_ERROR_OUT_OF_DATE_KHR || presented == VK_SUBOPTIMAL_KHR) {
    destroySwapchain(r);
    return 0;
  }
  if (presented == VK_ERROR_SURFACE_LOST_KHR) return remakeSurface(r, err) ? 0 : 1;
  if (presented == VK_ERROR_DEVICE_LOST) {
    check(presented, "vkQueuePresentKHR(r->queue, &present)", err);
    return 1;
  }
  if (presented != VK_SUCCESS) {
    fail(err, "Presentation failed (%d)", int(presented));
    return 1;
  }
  return 0;
}

}  // namespace vulkan
