// Steps shared by the backend's operations: error texts, memory, buffers,
// views and barriers, and the parts of creation that live in their own files.
#pragma once

#include <span>

#include "native/vulkan/backend.h"

namespace vulkan {

// A zero-filled Vulkan creation record of the given structure type.
template <class T>
T vkInfo(VkStructureType type) {
  T value{};
  value.sType = type;
  return value;
}

// Writes a printf-style text into err (cut to fit); always false, so a step
// can `return fail(...)`.
[[gnu::format(printf, 2, 3)]] bool fail(ErrorBuffer& err, const char* format, ...);

// True on VK_SUCCESS; otherwise writes "<call> failed (VkResult <n>)", or
// "Vulkan device lost (in <call>)" for a lost device.
bool check(VkResult result, const char* call, ErrorBuffer& err);

// A host-visible, coherent buffer mapped whole.
struct hostBuffer {
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
  VkDeviceSize allocated = 0;
};
// On failure `out` holds what was made, for destroyHostBuffer.
bool createHostBuffer(Renderer* r, VkDeviceSize bytes, VkBufferUsageFlags usage, hostBuffer& out, ErrorBuffer& err);
void destroyHostBuffer(Renderer* r, hostBuffer& b);

// The window's surface on the record's instance, into r->surface.
bool makeSurface(Renderer* r, ErrorBuffer& err);

// The staging buffer, grown to at least `bytes`.
bool ensureStaging(Renderer* r, VkDeviceSize bytes, ErrorBuffer& err);
void releaseStaging(Renderer* r);

bool allocateMemory(Renderer* r, const VkMemoryRequirements& requirements, VkMemoryPropertyFlags flags,
                    VkDeviceMemory* memory, ErrorBuffer& err);
bool createView(Renderer* r, VkImage image, VkFormat format, VkImageView* out, ErrorBuffer& err);
// A device-local 2D image of one level with its memory and colour view; on
// failure the handles hold what was made. `bytes` (when given) takes the
// memory's size.
bool createImage(Renderer* r, VkExtent2D size, VkFormat format, VkImageUsageFlags usage, VkImage& image,
                 VkDeviceMemory& memory, VkImageView& view, VkDeviceSize* bytes, ErrorBuffer& err);
// One barrier on `cmd` for the colour aspect of level 0, layer 0.
void imageBarrier(Renderer* r, VkImage image, VkImageLayout oldLayout, VkImageLayout newLayout,
                  VkPipelineStageFlags srcStage, VkPipelineStageFlags dstStage, VkAccessFlags srcAccess,
                  VkAccessFlags dstAccess);

// Ends `cmd`, submits it without semaphores and waits for the queue.
bool submitAndWait(Renderer* r, const char* endCall, ErrorBuffer& err);

// The failure texts of the three calls of createSingleSet.
struct setCalls {
  const char* layout;
  const char* pool;
  const char* set;
};
// A set layout with one descriptor of `type` at binding 0 for `stage`, a
// pool for one such set, and the set.
bool createSingleSet(Renderer* r, VkDescriptorType type, VkShaderStageFlags stage, VkDescriptorSetLayout* layout,
                     VkDescriptorPool* pool, VkDescriptorSet* set, const setCalls& calls, ErrorBuffer& err);
bool createShaderModule(Renderer* r, std::span<const uint32_t> code, VkShaderModule* out, const char* call,
                        ErrorBuffer& err);
bool createPipeline(Renderer* r, ErrorBuffer& err);
bool createDescriptors(Renderer* r, ErrorBuffer& err);
void destroyTexture(Renderer* r, atlasTexture& t);
void destroySwapchain(Renderer* r);
// Replaces a lost surface by a new one for the same window (the swapchain
// goes with it and the next frame builds one); false when the window gives
// no surface the device can present to.
bool remakeSurface(Renderer* r, ErrorBuffer& err);
void destroyDyePipeline(Renderer* r);

bool createDyePipeline(Renderer* r, ErrorBuffer& err);
// Records the recolouring of `count` records stored after `pixelBytes` of
// uploaded pixels in the staging buffer; `skip` atlas pixels precede them.
void recolorStaging(Renderer* r, VkDeviceSize pixelBytes, uint32_t count, uint32_t skip);

// Begins dynamic rendering into a view of the swapchain's size, cleared to
// the background or loaded as it is.
void beginRendering(Renderer* r, VkImageView view, bool clear);
// Binds the drawing pipeline and draws the vertices between two byte
// offsets of the staging buffer.
void recordDraw(Renderer* r, int32_t width, int32_t height, uint64_t from, uint64_t to);
// Makes the image a colour attachment (its contents dropped, after the
// given stage's last use), begins rendering into it cleared and draws the
// first `bytes` of vertices; the caller ends the rendering.
void drawCleared(Renderer* r, VkImage image, VkImageView view, VkPipelineStageFlags after, int32_t width,
                 int32_t height, uint64_t bytes);

// How a frame's still layers come into it: drawn with the rest, copied
// from their image, or drawn into their image first.
enum class layerUse { none, reuse, redraw };
// Chooses for this frame's `still` bytes of layers (after the image is
// acquired) and makes the image when it is to be drawn.
layerUse chooseLayers(Renderer* r, const void* vertices, uint64_t still);
// Records the layers' drawing (on redraw) and their copy into the frame,
// which is left ready for colour output.
void recordLayers(Renderer* r, VkImage frame, int32_t width, int32_t height, uint64_t still, layerUse use);
// The atlas or its filtering changed: the layers are drawn again.
void forgetLayers(Renderer* r);
void releaseLayers(Renderer* r);

// Test readback: records the copy of the rendered swapchain image.
bool recordCapture(Renderer* r, VkImage image, ErrorBuffer& err);
void releaseCapture(Renderer* r);

}  // namespace vulkan
