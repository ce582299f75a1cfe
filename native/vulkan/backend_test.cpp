// The backend on the CPU device under Xvfb: creation, image reuse across
// atlas replacements, the staging buffer, the recolouring pass's capacity,
// the swapchain's sizes, and the error texts.
#include "native/vulkan/backend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "native/vulkan/readback.h"
#include "native/vulkan/steps.h"
#include "native/vulkan/test_window.h"
#include "native/window/window.h"

namespace vulkan {
namespace {

// gtest builds a fresh fixture for each test, so a test starts with its own window and renderer.
// TearDown also runs when SetUp stopped early; r is then still null and destroyRenderer returns at
// once.
class Backend : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(win.handle(), 0u) << win.error() << " (the tests need a display: xvfb-run -a)";
    r = createRenderer(win.handle(), err);
    ASSERT_NE(r, nullptr) << err.data();
  }
  void TearDown() override { destroyRenderer(r); }

  // An opaque grey atlas of that size.
  bool replace(int width, int height, int keep) {
    // Widening width first makes the whole product a size_t. For 2048 x 1024 that is 2048 * 1024 *
    // 4 = 8,388,608 bytes.
    pixels.assign(size_t(width) * height * 4, 128);
    // No writer, no records and no patches: the call is a plain upload of the rows from keep on,
    // so uploaded-byte counts in the tests depend on the size and keep alone.
    return replaceAtlas(r, width, height, keep, pixels.data(), nullptr, nullptr, 0, nullptr, 0, err) == 0;
  }

  // The window has to outlive the surface made on it. TearDown destroys the renderer first; the
  // window goes later, with the fixture's members.
  testWindow win{64, 48};
  ErrorBuffer err{};
  Renderer* r = nullptr;
  std::vector<uint8_t> pixels;
};

// Pins down what creation leaves for later: the swapchain and the atlas stay null until a frame is
// drawn and an atlas is given.
TEST_F(Backend, CreatesWithoutSwapchainOrAtlas) {
  EXPECT_EQ(r->swap, VK_NULL_HANDLE);
  EXPECT_EQ(r->texture.atlas, VK_NULL_HANDLE);
  EXPECT_NE(r->pipeline, VK_NULL_HANDLE);
  EXPECT_NE(r->sampler, VK_NULL_HANDLE);
  EXPECT_EQ(r->dyePipeline, VK_NULL_HANDLE) << "made on first use";
  // chooseDevice stores a non-zero capacity only if the chosen queue family has the compute bit as
  // well as graphics.
  EXPECT_GT(r->dyeCapacity, 0u) << "the CPU device computes on its graphics queue";
  EXPECT_TRUE(r->surfaceFormat.format == VK_FORMAT_B8G8R8A8_UNORM ||
              r->surfaceFormat.format == VK_FORMAT_R8G8B8A8_UNORM);
}

// One table row: the atlas uploaded first, its replacement, and what the renderer's fields must
// show afterwards.
struct reuseCase {
  const char* name;
  int width0, height0;      // the atlas before
  int width, height, keep;  // the replacement
  bool newImage;
  // Height of the image, not of the atlas in it: a reused image of 1200 rows keeps that height
  // while the atlas fills only 1000.
  uint32_t imageHeight;
  uint64_t sent;  // pixel bytes of the replacement through the staging buffer
};

TEST_F(Backend, ReplacementReusesTheImageWhenFewRowsWouldBeSpare) {
  // Spare rows are weighed in bytes. Row three leaves 800 * 1024 * 4 = 3,276,800 bytes unused and
  // keeps its image; row four would leave 2000 * 8192 * 4 = 65,536,000, above 32 MiB (33,554,432),
  // and gets a new one. Kept rows are not sent again even when the image is new, as in rows four
  // and six, but a width change sends all 512 rows although 500 were to be kept.
  const reuseCase cases[] = {
      {"same width, 200 of 1200 rows spare", 2048, 1200, 2048, 1000, 0, false, 1200, 1000ull * 2048 * 4},
      {"every row kept", 2048, 1200, 2048, 1000, 1000, false, 1200, 0},
      {"many spare rows but under 32 MiB", 1024, 1200, 1024, 400, 0, false, 1200, 400ull * 1024 * 4},
      {"many spare rows over 32 MiB", 8192, 4000, 8192, 2000, 500, true, 2000, 1500ull * 8192 * 4},
      {"width change keeps nothing", 1024, 512, 2048, 512, 500, true, 512, 512ull * 2048 * 4},
      {"taller than the image", 1024, 256, 1024, 512, 256, true, 512, 256ull * 1024 * 4},
  };
  for (const reuseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new renderer for each case keeps the image and staging buffer of the case before from
    // influencing this one. If creation fails, r is null and TearDown still copes.
    destroyRenderer(r);
    r = createRenderer(win.handle(), err);
    ASSERT_NE(r, nullptr) << err.data();
    ASSERT_TRUE(replace(c.width0, c.height0, 0)) << err.data();
    EXPECT_EQ(r->texture.height, uint32_t(c.height0)) << "the first image has the atlas size";
    VkImage first = r->texture.atlas;
    // The counter runs on across uploads, so the bytes of the replacement alone are the difference
    // from this value.
    uint64_t before = r->uploaded;

    ASSERT_TRUE(replace(c.width, c.height, c.keep)) << err.data();
    EXPECT_EQ(r->texture.atlas != first, c.newImage);
    EXPECT_EQ(r->texture.width, uint32_t(c.width));
    EXPECT_EQ(r->texture.height, c.imageHeight);
    // The rows in use follow the new atlas even where the image keeps its greater height.
    EXPECT_EQ(r->texture.rows, uint32_t(c.height));
    EXPECT_EQ(r->uploaded - before, c.sent);
    // 33,554,432 is 32 MiB. The 8192-wide case goes past it with both uploads: 131,072,000 bytes
    // first, then 49,152,000.
    if (r->allocated > 33'554'432) ADD_FAILURE() << "a large staging buffer outlives its upload";
  }
}

TEST_F(Backend, VertexStagingGrowsByHalfAgainAndOutlivesOnlyUploadsThatFit) {
  ASSERT_TRUE(replace(16, 16, 0)) << err.data();
  // 4 MiB is 131,072 vertices of 32 bytes. The frames below pass a prefix of this one array, so
  // only the byte count differs between them.
  std::vector<uint8_t> vertices(4 << 20, 0);  // degenerate triangles at the origin
  ASSERT_EQ(drawFrame(r, 64, 48, vertices.data(), 1 << 20, 0, err), 0) << err.data();
  // A request of 1 MiB makes a buffer of 1.5 MiB, and the 4 MiB request below one of 6 MiB.
  EXPECT_EQ(r->capacity, 1536u << 10);
  ASSERT_EQ(drawFrame(r, 64, 48, vertices.data(), 4 << 20, 0, err), 0) << err.data();
  EXPECT_EQ(r->capacity, 6u << 20);
  ASSERT_EQ(drawFrame(r, 64, 48, vertices.data(), 1 << 20, 0, err), 0) << err.data();
  // A smaller frame does not shrink the buffer.
  EXPECT_EQ(r->capacity, 6u << 20);
  // An upload that fits keeps the frames' buffer; a larger one (8 MiB of
  // pixels) is released after it, and the next frame makes its own again.
  ASSERT_TRUE(replace(1024, 1024, 0)) << err.data();
  // 1024 * 1024 * 4 is 4 MiB, which fits into the 6 MiB already there.
  EXPECT_EQ(r->capacity, 6u << 20);
  ASSERT_TRUE(replace(2048, 1024, 0)) << err.data();
  EXPECT_EQ(r->capacity, 0u);
  EXPECT_EQ(r->buffer, VK_NULL_HANDLE);
  ASSERT_EQ(drawFrame(r, 64, 48, vertices.data(), 1 << 20, 0, err), 0) << err.data();
  // The size comes from the new request alone; the earlier 6 MiB is forgotten.
  EXPECT_EQ(r->capacity, 1536u << 10);
}

TEST_F(Backend, SwapchainFollowsTheClientSize) {
  ASSERT_TRUE(replace(16, 16, 0)) << err.data();
  // Even a frame with no vertices, given as null and 0 bytes, makes the swapchain.
  ASSERT_EQ(drawFrame(r, 64, 48, nullptr, 0, 0, err), 0) << err.data();
  ASSERT_NE(r->swap, VK_NULL_HANDLE);
  EXPECT_EQ(r->extent.width, 64u);
  EXPECT_GT(r->targetCount, 0u);
  // The window changes before the frame that names the new size, so the surface and the arguments
  // agree when the swapchain is made again.
  win.resize(80, 60);
  ASSERT_EQ(drawFrame(r, 80, 60, nullptr, 0, 0, err), 0) << err.data();
  ASSERT_NE(r->swap, VK_NULL_HANDLE);
  EXPECT_EQ(r->extent.width, 80u);
  EXPECT_EQ(r->extent.height, 60u);
}

// Takes every image the presentation engine will give out, as a compositor
// that stops handing them back does.
std::vector<uint32_t> holdImages(Renderer* r) {
  std::vector<uint32_t> held;
  auto info = vkInfo<VkFenceCreateInfo>(VK_STRUCTURE_TYPE_FENCE_CREATE_INFO);
  VkFence fence;
  // An empty result stands for failure here; the caller asserts that something is held before it
  // goes on.
  if (vkCreateFence(r->d, &info, NULL, &fence) != VK_SUCCESS) return held;
  uint32_t index;
  // The timeout of 0 makes the acquire return at once when no image is free, which ends the loop
  // instead of blocking it. No semaphore is passed, so the fence alone tells when an image is
  // available.
  while (held.size() < r->targetCount &&
         vkAcquireNextImageKHR(r->d, r->swap, 0, VK_NULL_HANDLE, fence, &index) == VK_SUCCESS) {
    // An index is noted only once its image is really available. The fence must be unsignalled
    // again before the next acquire may use it.
    vkWaitForFences(r->d, 1, &fence, VK_TRUE, UINT64_MAX);
    vkResetFences(r->d, 1, &fence);
    held.push_back(index);
  }
  vkDestroyFence(r->d, fence, NULL);
  return held;
}

// Hands the held images back by presenting them.
bool releaseImages(Renderer* r, const std::vector<uint32_t>& held, ErrorBuffer& err) {
  auto begin = vkInfo<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
  if (vkBeginCommandBuffer(r->cmd, &begin) != VK_SUCCESS) return false;
  // An image must be in the present layout when it is presented. Starting from UNDEFINED discards
  // its contents, which do not matter here.
  for (uint32_t i : held)
    imageBarrier(r, r->targets[i].image, VK_IMAGE_LAYOUT_UNDEFINED, VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
                 VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT, VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT, 0, 0);
  // Waiting for the layout changes to finish is what lets the present below go without a wait
  // semaphore.
  if (!submitAndWait(r, "vkEndCommandBuffer(cmd)", err)) return false;
  std::vector<VkSwapchainKHR> swaps(held.size(), r->swap);
  auto present = vkInfo<VkPresentInfoKHR>(VK_STRUCTURE_TYPE_PRESENT_INFO_KHR);
  present.swapchainCount = uint32_t(held.size());
  present.pSwapchains = swaps.data();
  present.pImageIndices = held.data();
  return vkQueuePresentKHR(r->queue, &present) == VK_SUCCESS && vkQueueWaitIdle(r->queue) == VK_SUCCESS;
}

TEST_F(Backend, StalledPresentationSkipsFramesUntilAnImageComesBack) {
  enableReadback(r);
  ASSERT_TRUE(replace(16, 16, 0)) << err.data();
  ASSERT_EQ(drawFrame(r, 64, 48, nullptr, 0, 0, err), 0) << err.data();
  const std::vector<uint32_t> held = holdImages(r);
  ASSERT_FALSE(held.empty());
  // The first frame left a capture behind. Clearing the flag makes it show whether a later frame
  // was really drawn, since drawFrame returns 0 for a skipped frame too.
  r->capture.valid = false;
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_EQ(drawFrame(r, 64, 48, nullptr, 0, 0, err), 0) << err.data();
    EXPECT_FALSE(r->capture.valid) << "a frame without an image draws nothing";
  }
  ASSERT_TRUE(releaseImages(r, held, err)) << err.data();
  ASSERT_EQ(drawFrame(r, 64, 48, nullptr, 0, 0, err), 0) << err.data();
  EXPECT_TRUE(r->capture.valid);
}

TEST_F(Backend, LostSurfaceIsMadeAgainForTheSameWindow) {
  enableReadback(r);
  ASSERT_TRUE(replace(16, 16, 0)) << err.data();
  ASSERT_EQ(drawFrame(r, 64, 48, nullptr, 0, 0, err), 0) << err.data();
  ASSERT_TRUE(remakeSurface(r, err)) << err.data();
  // The old swapchain belonged to the old surface and went with it; the next drawFrame makes
  // another.
  EXPECT_EQ(r->swap, VK_NULL_HANDLE);
  r->capture.valid = false;
  ASSERT_EQ(drawFrame(r, 64, 48, nullptr, 0, 0, err), 0) << err.data();
  ASSERT_TRUE(r->capture.valid);
  const Frame f = readback(r);
  EXPECT_EQ(f.width, 64u);
  // Byte 3 is the alpha of the first pixel. The frame has no vertices, so the value comes from the
  // clear.
  EXPECT_EQ(f.pixels[3], 255) << "cleared to opaque black";
}

TEST_F(Backend, RecolouringPassAnswersByCapacity) {
  uint32_t capacity = r->dyeCapacity;
  // The sum is made in 64 bits: a capacity of 4,294,967,295 plus 1 would wrap to 0 in 32 bits. The
  // capacity itself is still accepted, as checked below.
  EXPECT_EQ(supportsDyes(r, uint64_t(capacity) + 1), 0);
  EXPECT_EQ(r->dyePipeline, VK_NULL_HANDLE) << "nothing is made for a refusal";
  EXPECT_NE(supportsDyes(r, capacity), 0);
  EXPECT_NE(r->dyePipeline, VK_NULL_HANDLE);
  // The pipeline exists by now, yet even one record of 28 bytes must be refused: the capacity
  // decides, not the pipeline.
  r->dyeCapacity = 0;  // a queue family without compute
  EXPECT_EQ(supportsDyes(r, 28), 0);
}

TEST(BackendErrors, TextsNameTheCallAndFitTheBuffer) {
  ErrorBuffer err{};
  EXPECT_TRUE(check(VK_SUCCESS, "vkCreateSampler(d, &sampler, NULL, &r->sampler)", err));
  EXPECT_FALSE(check(VK_ERROR_OUT_OF_DEVICE_MEMORY, "vkCreateSampler(d, &sampler, NULL, &r->sampler)", err));
  EXPECT_STREQ(err.data(), "vkCreateSampler(d, &sampler, NULL, &r->sampler) failed (VkResult -2)");
  EXPECT_FALSE(check(VK_ERROR_DEVICE_LOST, "vkQueueWaitIdle(r->queue)", err));
  // Device loss has a wording of its own, with the call in brackets and no result number.
  EXPECT_STREQ(err.data(), "Vulkan device lost (in vkQueueWaitIdle(r->queue))");
  std::string call(150, 'c');
  check(VK_INCOMPLETE, call.c_str(), err);
  // The call text is cut to 100 characters so that the result code still follows it. VK_INCOMPLETE
  // is a positive code, yet it is reported like an error.
  EXPECT_EQ(std::string(err.data()), std::string(100, 'c') + " failed (VkResult 5)");
  std::string sentence(400, 's');
  fail(err, "%s", sentence.c_str());
  // 255 characters and the terminating NUL fill the 256 bytes exactly.
  EXPECT_EQ(std::string(err.data()), std::string(255, 's'));
}

// A record destroyed at any stage of its making touches nothing it did not
// make and leaves the window to the next renderer, which makes its own
// surface and swapchain and draws; a record not given back shows in the
// leak report.
TEST(BackendErrors, PartlyMadeRecordIsDestroyedAndFreesTheWindow) {
  testWindow win{64, 48};
  ASSERT_NE(win.handle(), 0u) << win.error();
  ErrorBuffer err{};
  // The same conversion as in createRenderer, so makeSurface gets the same window pointer by
  // either way.
  const window::Handle handle{reinterpret_cast<void*>(static_cast<uintptr_t>(win.handle()))};
  struct stage {
    const char* name;
    // Returns a record stopped at this stage; the loop below takes ownership and destroys it. The
    // first has neither device nor instance, the second has an instance but no device, the third
    // has everything.
    std::function<Renderer*()> make;
  } stages[] = {
      {"nothing made", [] { return new Renderer{}; }},
      {"instance and surface",
       [&]() -> Renderer* {
         auto* r = new Renderer{};
         const std::vector<std::string> names = window::VulkanExtensions(handle).value_or(std::vector<std::string>{});
         EXPECT_FALSE(names.empty());
         std::vector<const char*> extensions;
         // The pointers borrow from names, which stays unchanged until the instance has been
         // created.
         for (const std::string& n : names) extensions.push_back(n.c_str());
         auto info = vkInfo<VkInstanceCreateInfo>(VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO);
         info.enabledExtensionCount = uint32_t(extensions.size());
         info.ppEnabledExtensionNames = extensions.data();
         EXPECT_EQ(vkCreateInstance(&info, nullptr, &r->instance), VK_SUCCESS);
         // makeSurface reads both the window and the instance from the record, so both must be set
         // before it is called.
         r->window = handle.system;
         EXPECT_TRUE(makeSurface(r, err)) << err.data();
         return r;
       }},
      {"drawing, with its swapchain",
       [&]() -> Renderer* {
         Renderer* r = createRenderer(win.handle(), err);
         EXPECT_NE(r, nullptr) << err.data();
         if (r) EXPECT_EQ(drawFrame(r, 64, 48, nullptr, 0, 0, err), 0) << err.data();
         EXPECT_NE(r ? r->swap : VK_NULL_HANDLE, VK_NULL_HANDLE);
         return r;
       }},
  };
  for (const stage& st : stages) {
    // The old record must be gone before the next renderer is made, because both use the same
    // window.
    destroyRenderer(st.make());
    Renderer* next = createRenderer(win.handle(), err);
    ASSERT_NE(next, nullptr) << st.name << ": " << err.data();
    EXPECT_EQ(drawFrame(next, 64, 48, nullptr, 0, 0, err), 0) << st.name << ": " << err.data();
    EXPECT_NE(next->swap, VK_NULL_HANDLE) << st.name << ": the window takes a new swapchain";
    destroyRenderer(next);
  }
  destroyRenderer(nullptr);
}

}  // namespace
}  // namespace vulkan
