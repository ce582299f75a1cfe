// Error texts, memory, the staging buffer, views, barriers and the one-shot
// submission that every backend operation shares.
#include "native/vulkan/steps.h"

#include <cstdarg>
#include <cstdio>

namespace vulkan {

// Wraps Vulkan calls as steps that return a bool and leave a text in the caller's ErrorBuffer when
// they fail. Buffers and images both draw their memory through allocateMemory, and each creator
// leaves what it managed to make in its outputs, so the caller must destroy it after a failure.
// The staging fields of the renderer are shared state: ensureStaging replaces them as a group and
// releaseStaging clears them. Barriers are recorded into the renderer's one command buffer, which
// submitAndWait then ends, submits and waits for.
bool fail(ErrorBuffer& err, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(err.data(), err.size(), format, args);
  va_end(args);
  return false;
}

// Success leaves err untouched. Positive codes that Vulkan counts as qualified success, such as
// VK_INCOMPLETE or VK_SUBOPTIMAL_KHR, are failures here, so a call for which those are acceptable
// must look at its result first.
bool check(VkResult result, const char* call, ErrorBuffer& err) {
  if (result == VK_SUCCESS) return true;
  // Nothing made on a lost device works again: the text says so plainly.
  if (result == VK_ERROR_DEVICE_LOST) return fail(err, "Vulkan device lost (in %.100s)", call);
  return fail(err, "%.100s failed (VkResult %d)", call, int(result));
}

// Takes the first memory type that fits, in the driver's order, and makes a separate allocation
// for each resource. If that allocation fails the search ends; later matching types are not tried.
bool allocateMemory(Renderer* r, const VkMemoryRequirements& requirements, VkMemoryPropertyFlags flags,
                    VkDeviceMemory* memory, ErrorBuffer& err) {
  VkPhysicalDeviceMemoryProperties props;
  vkGetPhysicalDeviceMemoryProperties(r->physical, &props);
  for (uint32_t i = 0; i < props.memoryTypeCount; ++i) {
    // Bit i of the mask stands for memory type i: a mask of 0b1010 allows types 1 and 3 only.
    if ((requirements.memoryTypeBits & (1u << i)) == 0) continue;
    // The type must have every requested flag; further flags do no harm.
    if ((props.memoryTypes[i].propertyFlags & flags) != flags) continue;
    auto info = vkInfo<VkMemoryAllocateInfo>(VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO);
    info.allocationSize = requirements.size;
    info.memoryTypeIndex = i;
    return check(vkAllocateMemory(r->d, &info, NULL, memory), "vkAllocateMemory(r->d, &info, NULL, memory)", err);
  }
  return fail(err, "No Vulkan memory type for flags %u", unsigned(flags));
}

// Host-coherent memory needs no flush after writes through the mapping. The mapping stays open
// until destroyHostBuffer.
bool createHostBuffer(Renderer* r, VkDeviceSize bytes, VkBufferUsageFlags usage, hostBuffer& out, ErrorBuffer& err) {
  auto info = vkInfo<VkBufferCreateInfo>(VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO);
  info.size = bytes;
  info.usage = usage;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  if (!check(vkCreateBuffer(r->d, &info, NULL, &out.buffer), "vkCreateBuffer(r->d, &info, NULL, &r->buffer)", err))
    return false;
  VkMemoryRequirements req;
  vkGetBufferMemoryRequirements(r->d, out.buffer, &req);
  // The driver may ask for more than `bytes` because of alignment, so this can exceed the usable,
  // mapped size.
  out.allocated = req.size;
  // The chain stops at the first failure, leaving the later handles null for destroyHostBuffer to
  // skip.
  return allocateMemory(r, req, VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, &out.memory,
                        err) &&
         check(vkBindBufferMemory(r->d, out.buffer, out.memory, 0), "vkBindBufferMemory(r->d, r->buffer, r->memory, 0)",
               err) &&
         check(vkMapMemory(r->d, out.memory, 0, bytes, 0, &out.mapped),
               "vkMapMemory(r->d, r->memory, 0, bytes, 0, &r->mapped)", err);
}

// Each handle is tested, so a half-made buffer can be passed in. The reset at the end makes a
// second call do nothing. The device must have finished with the buffer.
void destroyHostBuffer(Renderer* r, hostBuffer& b) {
  if (b.mapped) vkUnmapMemory(r->d, b.memory);
  if (b.buffer) vkDestroyBuffer(r->d, b.buffer, NULL);
  if (b.memory) vkFreeMemory(r->d, b.memory, NULL);
  b = hostBuffer{};
}

// Growth does not copy: the old contents are lost and an earlier r->mapped pointer becomes
// invalid. The new size is exact, so with a capacity of 4096 a request for 1000 keeps the buffer,
// while one for 5000 replaces it with 5000 bytes.
bool ensureStaging(Renderer* r, VkDeviceSize bytes, ErrorBuffer& err) {
  if (r->capacity >= bytes) return true;
  // Releasing first avoids holding both buffers at once and sets the capacity to 0, so after a
  // failure below the next call tries again.
  releaseStaging(r);
  hostBuffer made;
  if (!createHostBuffer(
          r, bytes,
          VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_STORAGE_BUFFER_BIT | VK_BUFFER_USAGE_VERTEX_BUFFER_BIT,
          made, err)) {
    // Nothing half-made stays behind, so `capacity` never claims room the
    // buffer does not have.
    destroyHostBuffer(r, made);
    return false;
  }
  // hostBuffer has no destructor, so copying its handles passes ownership to the renderer.
  r->buffer = made.buffer;
  r->memory = made.memory;
  r->mapped = made.mapped;
  r->capacity = bytes;
  r->allocated = made.allocated;
  return true;
}

void releaseStaging(Renderer* r) {
  // destroyHostBuffer resets only this local copy, which is why the renderer's own fields are
  // cleared one by one afterwards.
  hostBuffer b{r->buffer, r->memory, r->mapped, r->allocated};
  destroyHostBuffer(r, b);
  r->buffer = VK_NULL_HANDLE;
  r->memory = VK_NULL_HANDLE;
  r->mapped = nullptr;
  r->capacity = 0;
  r->allocated = 0;
}

bool createImage(Renderer* r, VkExtent2D size, VkFormat format, VkImageUsageFlags usage, VkImage& image,
                 VkDeviceMemory& memory, VkImageView& view, VkDeviceSize* bytes, ErrorBuffer& err) {
  auto info = vkInfo<VkImageCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO);
  info.imageType = VK_IMAGE_TYPE_2D;
  info.format = format;
  info.extent = {size.width, size.height, 1};
  info.mipLevels = 1;
  info.arrayLayers = 1;
  info.samples = VK_SAMPLE_COUNT_1_BIT;
  info.tiling = VK_IMAGE_TILING_OPTIMAL;
  info.usage = usage;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  // The contents start undefined, so a barrier must move the image to a usable layout before its
  // first use.
  info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  if (!check(vkCreateImage(r->d, &info, NULL, &image), "vkCreateImage(r->d, &info, NULL, &image)", err)) return false;
  VkMemoryRequirements req;
  vkGetImageMemoryRequirements(r->d, image, &req);
  // Written before the allocation, so it is set even when the allocation then fails.
  if (bytes) *bytes = req.size;
  // The order is fixed: Vulkan requires memory to be bound to the image before a view of it is
  // created.
  return allocateMemory(r, req, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, &memory, err) &&
         check(vkBindImageMemory(r->d, image, memory, 0), "vkBindImageMemory(r->d, image, memory, 0)", err) &&
         createView(r, image, format, &view, err);
}

bool createView(Renderer* r, VkImage image, VkFormat format, VkImageView* out, ErrorBuffer& err) {
  auto info = vkInfo<VkImageViewCreateInfo>(VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO);
  info.image = image;
  info.viewType = VK_IMAGE_VIEW_TYPE_2D;
  info.format = format;
  info.components = {VK_COMPONENT_SWIZZLE_IDENTITY, VK_COMPONENT_SWIZZLE_IDENTITY, VK_COMPONENT_SWIZZLE_IDENTITY,
                     VK_COMPONENT_SWIZZLE_IDENTITY};
  info.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  return check(vkCreateImageView(r->d, &info, NULL, out), "vkCreateImageView(r->d, &info, NULL, out)", err);
}

// Only records, so the command buffer must be in the recording state. Passing
// VK_IMAGE_LAYOUT_UNDEFINED as the old layout lets the driver discard the image's contents.
void imageBarrier(Renderer* r, VkImage image, VkImageLayout oldLayout, VkImageLayout newLayout,
                  VkPipelineStageFlags srcStage, VkPipelineStageFlags dstStage, VkAccessFlags srcAccess,
                  VkAccessFlags dstAccess) {
  auto barrier = vkInfo<VkImageMemoryBarrier>(VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER);
  barrier.srcAccessMask = srcAccess;
  barrier.dstAccessMask = dstAccess;
  barrier.oldLayout = oldLayout;
  barrier.newLayout = newLayout;
  // No queue family ownership transfer takes place.
  barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.image = image;
  barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
  vkCmdPipelineBarrier(r->cmd, srcStage, dstStage, 0, 0, NULL, 0, NULL, 1, &barrier);
}

// Waits for the whole queue instead of a fence. After success the device is done with the staging
// buffer and the command buffer, so both can be reused.
bool submitAndWait(Renderer* r, const char* endCall, ErrorBuffer& err) {
  if (!check(vkEndCommandBuffer(r->cmd), endCall, err)) return false;
  auto submit = vkInfo<VkSubmitInfo>(VK_STRUCTURE_TYPE_SUBMIT_INFO);
  submit.commandBufferCount = 1;
  submit.pCommandBuffers = &r->cmd;
  if (!check(vkQueueSubmit(r->queue, 1, &submit, NULL), "vkQueueSubmit(r->queue, 1, &submit, NULL)", err)) return false;
  return check(vkQueueWaitIdle(r->queue), "vkQueueWaitIdle(r->queue)", err);
}

// The pool has room for exactly this set and is made without the flag for freeing single sets, so
// the set lives until the pool is destroyed or reset. The descriptor is still unwritten and must
// be updated before a shader uses it.
bool createSingleSet(Renderer* r, VkDescriptorType type, VkShaderStageFlags stage, VkDescriptorSetLayout* layout,
                     VkDescriptorPool* pool, VkDescriptorSet* set, const setCalls& calls, ErrorBuffer& err) {
  VkDescriptorSetLayoutBinding binding{0, type, 1, stage, NULL};
  auto layoutInfo = vkInfo<VkDescriptorSetLayoutCreateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO);
  layoutInfo.bindingCount = 1;
  layoutInfo.pBindings = &binding;
  if (!check(vkCreateDescriptorSetLayout(r->d, &layoutInfo, NULL, layout), calls.layout, err)) return false;
  VkDescriptorPoolSize size{type, 1};
  auto poolInfo = vkInfo<VkDescriptorPoolCreateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO);
  poolInfo.maxSets = 1;
  poolInfo.poolSizeCount = 1;
  poolInfo.pPoolSizes = &size;
  if (!check(vkCreateDescriptorPool(r->d, &poolInfo, NULL, pool), calls.pool, err)) return false;
  auto alloc = vkInfo<VkDescriptorSetAllocateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO);
  alloc.descriptorPool = *pool;
  alloc.descriptorSetCount = 1;
  alloc.pSetLayouts = layout;
  return check(vkAllocateDescriptorSets(r->d, &alloc, set), calls.set, err);
}

}  // namespace vulkan
