// The backend record of the renderer: every Vulkan object it holds, and the
// records the device reads (push constants, recolouring records). Allocated
// zero-filled, so each handle starts null and destruction can skip the ones
// never made.
#pragma once

#include <vulkan/vulkan.h>

#include <cstdint>
#include <memory>

namespace vulkan {

// One swapchain image with its colour view and the semaphore signalled when
// rendering into it has finished.
struct target {
  VkImage image = VK_NULL_HANDLE;
  VkImageView view = VK_NULL_HANDLE;
  VkSemaphore done = VK_NULL_HANDLE;
};

// The atlas image. It may be taller than the atlas it holds: only the first
// `rows` rows are valid, the rest are stale rows of an earlier atlas.
struct atlasTexture {
  VkImage atlas = VK_NULL_HANDLE;
  VkDeviceMemory textureMemory = VK_NULL_HANDLE;
  VkDeviceSize size = 0;
  VkImageView view = VK_NULL_HANDLE;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t rows = 0;
};

// Host-visible copy of the last drawn frame; only made when a test asks for
// the frames to be read back (readback.h).
struct frameCapture {
  bool enabled = false;
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
  VkDeviceSize size = 0;
  VkExtent2D extent{};
  bool valid = false;
};

// The frame's still layers (the map's ground under a still camera) drawn
// into an image of their own and copied under each frame's moving part while
// their vertices, the background, the atlas and the sampler stay the same.
struct layerImage {
  VkImage image = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  VkImageView view = VK_NULL_HANDLE;
  VkExtent2D extent{};
  // The vertices and background the image shows; cleared (valid false) when
  // the atlas or its filtering changes.
  std::unique_ptr<uint8_t[]> drawn;
  uint64_t capacity = 0;
  uint64_t bytes = 0;
  float background[4] = {};
  bool valid = false;
  // The layers differed from the frame before: while they change every
  // frame they are drawn straight into the frame, not through the image.
  bool changed = false;
  // Frames drawn from the image, and times it was drawn; for tests.
  uint64_t reused = 0;
  uint64_t redrawn = 0;
};

struct Renderer {
  // The window the surface is made for: the SDL_Window on Linux, the HWND
  // on Windows.
  void* window = nullptr;
  // The colour the frame is cleared to before its triangles, RGBA 0-1.
  float background[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  // For the frame being drawn: the runs of its vertices drawn with the
  // opaque pipeline, as float offsets (from, to) in pairs, in order.
  const size_t* opaqueRuns = nullptr;
  size_t opaqueRunCount = 0;
  VkInstance instance = VK_NULL_HANDLE;
  VkSurfaceKHR surface = VK_NULL_HANDLE;
  VkPhysicalDevice physical = VK_NULL_HANDLE;
  VkDevice d = VK_NULL_HANDLE;
  uint32_t family = 0;
  VkQueue queue = VK_NULL_HANDLE;
  VkCommandPool pool = VK_NULL_HANDLE;
  VkCommandBuffer cmd = VK_NULL_HANDLE;
  VkSemaphore ready = VK_NULL_HANDLE;

  VkSwapchainKHR swap = VK_NULL_HANDLE;
  VkExtent2D extent{};
  VkSurfaceFormatKHR surfaceFormat{};
  std::unique_ptr<target[]> targets;
  uint32_t targetCount = 0;
  // The swapchain images take copies (the still layers come that way).
  bool copyTargets = false;

  layerImage layers;

  // The staging buffer: vertex buffer, atlas upload source and the storage
  // buffer of the recolouring pass, mapped whole while it exists.
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  VkDeviceSize capacity = 0;
  VkDeviceSize allocated = 0;
  void* mapped = nullptr;
  // The most staging the frames' vertices asked for: what an atlas upload
  // leaves of the buffer.
  VkDeviceSize frameStaging = 0;

  atlasTexture texture;
  VkSampler sampler = VK_NULL_HANDLE;
  VkDescriptorSetLayout layout = VK_NULL_HANDLE;
  VkDescriptorPool descriptors = VK_NULL_HANDLE;
  VkDescriptorSet set = VK_NULL_HANDLE;

  VkPipelineLayout pipelineLayout = VK_NULL_HANDLE;
  VkPipeline pipeline = VK_NULL_HANDLE;
  // The same drawing without blending, for triangles that cover what lies
  // under them.
  VkPipeline opaquePipeline = VK_NULL_HANDLE;
  VkShaderModule vs = VK_NULL_HANDLE;
  VkShaderModule fs = VK_NULL_HANDLE;
  VkShaderModule cs = VK_NULL_HANDLE;

  // maxStorageBufferRange when the queue family also computes, else 0; set
  // to 0 for good when the recolouring pipeline cannot be made.
  uint32_t dyeCapacity = 0;
  VkDescriptorSetLayout dyeLayout = VK_NULL_HANDLE;
  VkDescriptorPool dyePool = VK_NULL_HANDLE;
  VkDescriptorSet dyeSet = VK_NULL_HANDLE;
  VkPipelineLayout dyePipelineLayout = VK_NULL_HANDLE;
  VkPipeline dyePipeline = VK_NULL_HANDLE;

  // Atlas pixel bytes sent through the staging buffer since creation; what
  // tests and benchmarks count to see that kept rows stay on the device.
  uint64_t uploaded = 0;

  frameCapture capture;
};

// Push constants of the drawing pipeline: the vertex stage reads bytes 0-7,
// the fragment stage bytes 8-15.
struct scalePush {
  float scale[2];
};
static_assert(sizeof(scalePush) == 8);
struct rowsPush {
  float rows[2];
};
static_assert(sizeof(rowsPush) == 8);
inline constexpr uint32_t rowsPushOffset = 8;

// Push constants of the recolouring pass.
struct workPush {
  uint32_t start;
  uint32_t count;
  uint32_t skip;
};
static_assert(sizeof(workPush) == 12);

// One recolouring record as the compute shader reads it.
inline constexpr uint32_t dyeWords = 7;
inline constexpr uint32_t dyeBytes = dyeWords * 4;

// One vertex: x, y, u, v, r, g, b, a.
inline constexpr uint32_t vertexBytes = 32;

}  // namespace vulkan
