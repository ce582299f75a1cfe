// The recolouring pass: a compute pipeline, made on first use, that applies
// the recolouring records to the pixels in the staging buffer before they
// are copied into the atlas image.
#include "native/vulkan/shaders.h"
#include "native/vulkan/steps.h"

namespace vulkan {

// Makes the compute pipeline and records its dispatch over the staging buffer, where the
// recolouring records lie straight after the pixels. supportsDyes is the gate: it checks the size
// against dyeCapacity and makes the pipeline on the first call that passes. recolorStaging binds
// dyeSet and dyePipeline untested, so it must come after a call that returned 1. createDyePipeline
// stops at the first failure and leaves the handles made so far in the Renderer for
// destroyDyePipeline.
bool createDyePipeline(Renderer* r, ErrorBuffer& err) {
  if (!createSingleSet(
          r, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, VK_SHADER_STAGE_COMPUTE_BIT, &r->dyeLayout, &r->dyePool, &r->dyeSet,
          {"vkCreateDescriptorSetLayout(d, &layout, NULL, &r->dyeLayout)",
           "vkCreateDescriptorPool(d, &pool, NULL, &r->dyePool)", "vkAllocateDescriptorSets(d, &alloc, &r->dyeSet)"},
          err))
    return false;
  VkPushConstantRange range{VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof(workPush)};
  auto pl = vkInfo<VkPipelineLayoutCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO);
  pl.setLayoutCount = 1;
  pl.pSetLayouts = &r->dyeLayout;
  pl.pushConstantRangeCount = 1;
  pl.pPushConstantRanges = &range;
  if (!check(vkCreatePipelineLayout(r->d, &pl, NULL, &r->dyePipelineLayout),
             "vkCreatePipelineLayout(d, &pl, NULL, &r->dyePipelineLayout)", err) ||
      !createShaderModule(r, computeShader(), &r->cs, "vkCreateShaderModule(d, &module, NULL, &r->cs)", err))
    return false;
  auto pipeline = vkInfo<VkComputePipelineCreateInfo>(VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO);
  pipeline.stage = {
      VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, NULL, 0, VK_SHADER_STAGE_COMPUTE_BIT, r->cs, "main", NULL};
  pipeline.layout = r->dyePipelineLayout;
  return check(vkCreateComputePipelines(r->d, VK_NULL_HANDLE, 1, &pipeline, NULL, &r->dyePipeline),
               "vkCreateComputePipelines(d, VK_NULL_HANDLE, 1, &pipeline, NULL, &r->dyePipeline)", err);
}

// Works on a half-made pipeline, since null handles are skipped, and may be repeated, since each
// handle is nulled. dyeSet needs no call of its own: it goes with dyePool.
void destroyDyePipeline(Renderer* r) {
  if (r->dyePipeline) vkDestroyPipeline(r->d, r->dyePipeline, NULL);
  if (r->cs) vkDestroyShaderModule(r->d, r->cs, NULL);
  if (r->dyePipelineLayout) vkDestroyPipelineLayout(r->d, r->dyePipelineLayout, NULL);
  if (r->dyePool) vkDestroyDescriptorPool(r->d, r->dyePool, NULL);
  if (r->dyeLayout) vkDestroyDescriptorSetLayout(r->d, r->dyeLayout, NULL);
  r->dyePipeline = VK_NULL_HANDLE;
  r->cs = VK_NULL_HANDLE;
  r->dyePipelineLayout = VK_NULL_HANDLE;
  r->dyePool = VK_NULL_HANDLE;
  r->dyeSet = VK_NULL_HANDLE;
  r->dyeLayout = VK_NULL_HANDLE;
}

int supportsDyes(Renderer* r, uint64_t bytes) {
  // The test for 0 is needed apart from the comparison, which a request of 0 bytes would pass.
  if (r->dyeCapacity == 0 || r->dyeCapacity < bytes) return 0;
  if (r->dyePipeline) return 1;
  ErrorBuffer dropped{};
  if (createDyePipeline(r, dropped)) return 1;
  // A half-made pipeline would otherwise stay until shutdown.
  destroyDyePipeline(r);
  r->dyeCapacity = 0;
  return 0;
}

void recolorStaging(Renderer* r, VkDeviceSize pixelBytes, uint32_t count, uint32_t skip) {
  // With 4096 pixel bytes and 3 records of 28 bytes, the range is 4180 bytes.
  VkDescriptorBufferInfo buffer{r->buffer, 0, pixelBytes + VkDeviceSize(dyeBytes) * count};
  auto write = vkInfo<VkWriteDescriptorSet>(VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET);
  write.dstSet = r->dyeSet;
  write.dstBinding = 0;
  write.descriptorCount = 1;
  write.descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
  write.pBufferInfo = &buffer;
  // The set must not be in use by a pending command buffer here, and the update must come before
  // the bind below.
  vkUpdateDescriptorSets(r->d, 1, &write, 0, NULL);
  vkCmdBindPipeline(r->cmd, VK_PIPELINE_BIND_POINT_COMPUTE, r->dyePipeline);
  vkCmdBindDescriptorSets(r->cmd, VK_PIPELINE_BIND_POINT_COMPUTE, r->dyePipelineLayout, 0, 1, &r->dyeSet, 0, NULL);
  // The start counts 4-byte words: 4096 pixel bytes put the first record at word 1024.
  workPush work{uint32_t(pixelBytes / 4), count, skip};
  vkCmdPushConstants(r->cmd, r->dyePipelineLayout, VK_SHADER_STAGE_COMPUTE_BIT, 0, sizeof work, &work);
  // Rounds up: 64 records give one group, 65 give two, 0 give none.
  vkCmdDispatch(r->cmd, (count + 63) / 64, 1, 1);
  auto barrier = vkInfo<VkMemoryBarrier>(VK_STRUCTURE_TYPE_MEMORY_BARRIER);
  barrier.srcAccessMask = VK_ACCESS_SHADER_WRITE_BIT;
  // Without this barrier a later copy out of the staging buffer could read pixels the shader has
  // not finished writing.
  barrier.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT | VK_ACCESS_HOST_READ_BIT;
  vkCmdPipelineBarrier(r->cmd, VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT,
                       VK_PIPELINE_STAGE_TRANSFER_BIT | VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &barrier, 0, NULL, 0, NULL);
}

}  // namespace vulkan
