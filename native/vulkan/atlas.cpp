// The atlas texture on the device: image reuse, uploads that skip the rows
// already there, the sampler and its filtering by quality level.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "native/vulkan/steps.h"

namespace vulkan {
namespace {

constexpr VkDeviceSize spareLimit = 33'554'431;            // under 32 MiB of spare rows keeps an image
constexpr VkDeviceSize readPiece = VkDeviceSize(4) << 20;  // the buffer of a read back

VkSamplerCreateInfo samplerInfo(VkFilter mag, VkFilter min) {
  auto info = vkInfo<VkSamplerCreateInfo>(VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO);
  info.magFilter = mag;
  info.minFilter = min;
  info.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
  info.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  info.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  // One mip level; a maximum of 0 would clamp the level of detail to 0 and
  // always pick the magnification filter, so minified draws would never
  // use the minification filter.
  info.minLod = 0;
  // Above 0, so that minification can be told apart, yet small enough that the nearest mip level
  // is still level 0.
  info.maxLod = 0.25f;
  return info;
}

// Points the one descriptor set at a sampler and a view. Vulkan forbids this while submitted
// commands still use the set, and both handles must outlive the draws that use it.
void writeAtlasSet(Renderer* r, VkSampler sampler, VkImageView view) {
  VkDescriptorImageInfo image{sampler, view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
  auto write = vkInfo<VkWriteDescriptorSet>(VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET);
  write.dstSet = r->set;
  write.dstBinding = 0;
  write.descriptorCount = 1;
  write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
  write.pImageInfo = &image;
  vkUpdateDescriptorSets(r->d, 1, &write, 0, NULL);
}

// On failure some handles in t may already be filled, so the caller passes it to destroyTexture.
// The transfer source usage is needed for readAtlas and for copying kept rows into a successor.
bool createTexture(Renderer* r, atlasTexture& t, uint32_t width, uint32_t height, ErrorBuffer& err) {
  t.width = width;
  t.height = height;
  return createImage(r, {width, height}, VK_FORMAT_R8G8B8A8_UNORM,
                     VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                     t.atlas, t.textureMemory, t.view, &t.size, err);
}

// Writes rows keep..rows-1 of `pixels` and the patches within the kept rows
// (x0, y0, x1, y1 each; the records recolour them too) into `t`, copying
// the kept rows over from the current image when `t` is new.
bool uploadAtlas(Renderer* r, atlasTexture& t, uint32_t rows, uint32_t keep, const uint8_t* pixels, recordWriter write,
                 const void* records, uint32_t count, const int32_t* patches, uint32_t patchCount, ErrorBuffer& err) {
  bool current = &t == &r->texture;
  VkDeviceSize rowBytes = VkDeviceSize(t.width) * 4;
  // The staging buffer holds the rows from the highest patch on, as in the
  // atlas; only the patches and the rows from keep are filled and copied.
  uint32_t top = keep;
  // With 120 rows, keep 100 and a patch starting at row 40, top is 40: the span covers 80 rows,
  // while bytes counts just the 20 new ones.
  for (uint32_t i = 0; i < patchCount; ++i) top = std::min(top, uint32_t(patches[4 * i + 1]));
  VkDeviceSize span = VkDeviceSize(rows - top) * rowBytes;
  VkDeviceSize bytes = VkDeviceSize(rows - keep) * rowBytes;
  // Nothing to write, as when the atlas only lost rows at its end: the image and its layout stay
  // as they are.
  if (current && bytes == 0 && patchCount == 0) {
    t.rows = rows;
    return true;
  }
  if (span > 0) {
    // The records follow right behind the pixels, dyeBytes for each, at offset span.
    if (!ensureStaging(r, span + VkDeviceSize(dyeBytes) * count, err)) return false;
    auto* staging = static_cast<uint8_t*>(r->mapped);
    for (uint32_t i = 0; i < patchCount; ++i) {
      const int32_t* p = patches + 4 * i;
      const size_t x = size_t(p[0]) * 4, n = size_t(p[2] - p[0]) * 4;
      for (int32_t y = p[1]; y < p[3]; ++y) {
        std::memcpy(staging + size_t(y - int32_t(top)) * rowBytes + x, pixels + size_t(y) * rowBytes + x, n);
      }
      r->uploaded += VkDeviceSize(p[3] - p[1]) * n;
    }
    std::memcpy(staging + (keep - top) * rowBytes, pixels + keep * rowBytes, bytes);
    // The writer can lower the count but not raise it past the records that room was reserved for.
    if (count > 0) count = std::min(count, write(records, staging + span));
    r->uploaded += bytes;
  }
  auto begin = vkInfo<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
  begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
  if (!check(vkBeginCommandBuffer(r->cmd, &begin), "vkBeginCommandBuffer(r->cmd, &begin)", err)) return false;
  // Has to come before the copy into the image, which is to pick up the recoloured pixels. The
  // last argument is the atlas index of the first staged pixel: top 40 at width 1024 gives 40960.
  if (span > 0 && count > 0) recolorStaging(r, span, count, top * t.width);

  // Kept rows survive only if the barrier names the layout the image is really in. An undefined
  // old layout lets the device discard the contents, which is fine for a new image or when no row
  // is kept.
  bool inPlace = keep > 0 && current;
  imageBarrier(r, t.atlas, inPlace ? VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL : VK_IMAGE_LAYOUT_UNDEFINED,
               VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
               inPlace ? VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT : VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT, inPlace ? VK_ACCESS_SHADER_READ_BIT : 0, VK_ACCESS_TRANSFER_WRITE_BIT);
  if (keep > 0 && !current) {
    // The old image is not turned back for the shader, because replaceAtlas destroys it after a
    // successful upload.
    imageBarrier(r, r->texture.atlas, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_SHADER_READ_BIT,
                 VK_ACCESS_TRANSFER_READ_BIT);
    VkImageCopy region{};
    region.srcSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.dstSubresource = region.srcSubresource;
    region.extent = {t.width, keep, 1};
    vkCmdCopyImage(r->cmd, r->texture.atlas, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, t.atlas,
                   VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &region);
    // The patches are written over the rows just copied.
    if (patchCount > 0)
      imageBarrier(r, t.atlas, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
                   VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
                   VK_ACCESS_TRANSFER_WRITE_BIT);
  }
  std::vector<VkBufferImageCopy> regions;
  regions.reserve(patchCount + 1);
  for (uint32_t i = 0; i < patchCount; ++i) {
    const int32_t* p = patches + 4 * i;
    VkBufferImageCopy region{};
    // A patch lies in the staging buffer with whole atlas rows between its lines, hence the row
    // length of t.width below. With top 40 and width 1024, a patch at x 8, y 50 starts at 10 *
    // 4096 + 32 = 40992.
    region.bufferOffset = VkDeviceSize(p[1] - int32_t(top)) * rowBytes + VkDeviceSize(p[0]) * 4;
    region.bufferRowLength = t.width;
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageOffset = {p[0], p[1], 0};
    region.imageExtent = {uint32_t(p[2] - p[0]), uint32_t(p[3] - p[1]), 1};
    regions.push_back(region);
  }
  if (bytes > 0) {
    VkBufferImageCopy region{};
    region.bufferOffset = (keep - top) * rowBytes;
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageOffset = {0, int32_t(keep), 0};
    region.imageExtent = {t.width, rows - keep, 1};
    regions.push_back(region);
  }
  // There are no regions when a new image takes all its rows from the old one, and Vulkan does not
  // accept a copy with none.
  if (!regions.empty())
    vkCmdCopyBufferToImage(r->cmd, r->buffer, t.atlas, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, uint32_t(regions.size()),
                           regions.data());
  // Between calls the current image rests in the shader layout; the next upload and readAtlas name
  // it as their starting point.
  imageBarrier(r, t.atlas, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
               VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_ACCESS_SHADER_READ_BIT);
  // The wait matters to what follows: after it the staging buffer can be released here, and the
  // replaced image destroyed by the caller.
  if (!submitAndWait(r, "vkEndCommandBuffer(r->cmd)", err)) return false;
  // The pixels needed a larger buffer than the frames do: it goes, and the
  // next frame makes one of its own size.
  if (r->capacity > r->frameStaging) releaseStaging(r);
  t.rows = rows;
  return true;
}

}  // namespace

// Takes a half-made texture too, skipping null handles, and clears it so that a second call does
// nothing. The device must be done with the image.
void destroyTexture(Renderer* r, atlasTexture& t) {
  if (t.view) vkDestroyImageView(r->d, t.view, NULL);
  if (t.atlas) vkDestroyImage(r->d, t.atlas, NULL);
  if (t.textureMemory) vkFreeMemory(r->d, t.textureMemory, NULL);
  t = atlasTexture{};
}

// Leaves the set unwritten, since there is no view yet; replaceAtlas writes it with the first
// image.
bool createDescriptors(Renderer* r, ErrorBuffer& err) {
  VkSamplerCreateInfo sampler = samplerInfo(VK_FILTER_LINEAR, VK_FILTER_LINEAR);
  if (!check(vkCreateSampler(r->d, &sampler, NULL, &r->sampler), "vkCreateSampler(d, &sampler, NULL, &r->sampler)",
             err))
    return false;
  return createSingleSet(
      r, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, VK_SHADER_STAGE_FRAGMENT_BIT, &r->layout, &r->descriptors, &r->set,
      {"vkCreateDescriptorSetLayout(d, &layout, NULL, &r->layout)",
       "vkCreateDescriptorPool(d, &pool, NULL, &r->descriptors)", "vkAllocateDescriptorSets(d, &alloc, &r->set)"},
      err);
}

// Reuses the current image if the new atlas fits without too much spare room, otherwise builds one
// of the exact size and swaps it in once filled. Returns 0, or 1 on failure.
int replaceAtlas(Renderer* r, int32_t width, int32_t height, int32_t keepRows, const void* pixels, recordWriter write,
                 const void* records, uint32_t count, const int32_t* patches, uint32_t patchCount, ErrorBuffer& err) {
  forgetLayers(r);
  uint32_t w = uint32_t(width), h = uint32_t(height);
  atlasTexture& cur = r->texture;
  // Only rows already on the device can be kept: asking for 300 when 200 are there keeps 200.
  // Another width keeps none. keepRows must not exceed height, as uploadAtlas subtracts the two
  // unsigned.
  uint32_t keep = w == cur.width ? std::min(uint32_t(keepRows), cur.rows) : 0;
  // Patches lie within the rows kept; the rows from keep go whole anyway,
  // and no two copies may write the same pixels.
  std::vector<int32_t> within;
  for (uint32_t i = 0; i < patchCount; ++i) {
    const int32_t* p = patches + 4 * i;
    // With keep 100, a patch over rows 90 to 130 is cut to 90 to 100, and one starting at row 100
    // or later is dropped.
    const int32_t bottom = std::min(p[3], int32_t(keep));
    if (p[1] < bottom && p[0] < p[2]) within.insert(within.end(), {p[0], p[1], p[2], bottom});
  }
  // From here on patches points into within, which must stay unchanged until the upload is done.
  patches = within.data();
  patchCount = uint32_t(within.size() / 4);
  auto* data = static_cast<const uint8_t*>(pixels);
  bool fits = cur.atlas && w == cur.width && h <= cur.height;
  if (fits) {
    VkDeviceSize spare = cur.height - h;
    // Either test is enough. Going from 4096 rows to 3000 leaves 1096 spare, under a third, so the
    // image stays. Going to 2000 leaves 2096: at width 1024 that is about 8 MiB and stays, at
    // width 4096 it is over the limit and a smaller image is made.
    if (3 * spare < cur.height || spare * w * 4 <= spareLimit)
      return uploadAtlas(r, cur, h, keep, data, write, records, count, patches, patchCount, err) ? 0 : 1;
  }
  atlasTexture next;
  if (!createTexture(r, next, w, h, err)) {
    destroyTexture(r, next);
    // The image was only wastefully large, so it still serves when no smaller one can be had.
    if (fits) return uploadAtlas(r, cur, h, keep, data, write, records, count, patches, patchCount, err) ? 0 : 1;
    return 1;
  }
  if (!uploadAtlas(r, next, h, keep, data, write, records, count, patches, patchCount, err)) {
    destroyTexture(r, next);
    return 1;
  }
  // The old image was the source of the kept rows, so it goes only after the upload has finished.
  // No draw may come before the set is written below, as it still names the destroyed view.
  destroyTexture(r, cur);
  cur = next;
  writeAtlasSet(r, r->sampler, cur.view);
  return 0;
}

int readAtlas(Renderer* r, int32_t top, int32_t rows, void* into, ErrorBuffer& err) {
  const atlasTexture& t = r->texture;
  // The bound is the rows uploaded, not the image height, since spare rows hold no atlas data. Two
  // non-negative int32 values cannot overflow the unsigned sum.
  if (!t.atlas || top < 0 || rows < 0 || uint32_t(top) + uint32_t(rows) > t.rows) {
    fail(err, "vulkan: atlas rows %d+%d not on the device", top, rows);
    return 1;
  }
  if (rows == 0) return 0;
  const VkDeviceSize rowBytes = VkDeviceSize(t.width) * 4;
  // A few megabytes at a time: reading back must not cost the memory it saves.
  const uint32_t piece = uint32_t(std::max<VkDeviceSize>(1, readPiece / rowBytes));
  hostBuffer b;
  // Sized for one piece, or less for a short read. At width 2048 a row is 8192 bytes, so a piece
  // is 512 rows.
  if (!createHostBuffer(r, rowBytes * std::min(piece, uint32_t(rows)), VK_BUFFER_USAGE_TRANSFER_DST_BIT, b, err)) {
    destroyHostBuffer(r, b);
    return 1;
  }
  auto* out = static_cast<uint8_t*>(into);
  for (uint32_t y = uint32_t(top), end = uint32_t(top + rows); y < end;) {
    const uint32_t n = std::min(piece, end - y);
    auto begin = vkInfo<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    if (!check(vkBeginCommandBuffer(r->cmd, &begin), "vkBeginCommandBuffer(r->cmd, &begin)", err)) {
      destroyHostBuffer(r, b);
      return 1;
    }
    // Each piece turns the image to a transfer source and back, so it is ready for drawing again
    // after every round.
    imageBarrier(r, t.atlas, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                 VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_ACCESS_SHADER_READ_BIT,
                 VK_ACCESS_TRANSFER_READ_BIT);
    VkBufferImageCopy region{};
    region.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    region.imageOffset = {0, int32_t(y), 0};
    region.imageExtent = {t.width, n, 1};
    vkCmdCopyImageToBuffer(r->cmd, t.atlas, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, b.buffer, 1, &region);
    imageBarrier(r, t.atlas, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
                 VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, VK_ACCESS_TRANSFER_READ_BIT,
                 VK_ACCESS_SHADER_READ_BIT);
    if (!submitAndWait(r, "vkEndCommandBuffer(r->cmd)", err)) {
      destroyHostBuffer(r, b);
      return 1;
    }
    // The buffer is used again for the next piece, so its rows have to be taken out before the
    // loop goes on.
    std::memcpy(out, b.mapped, size_t(rowBytes) * n);
    out += size_t(rowBytes) * n;
    y += n;
  }
  destroyHostBuffer(r, b);
  return 0;
}

// Quality 0 or less picks the nearest texel both ways, 1 smooths only shrunken draws, and 2 or
// more smooths enlarged ones too.
int setFiltering(Renderer* r, int32_t quality, ErrorBuffer& err) {
  VkSamplerCreateInfo info = samplerInfo(quality > 1 ? VK_FILTER_LINEAR : VK_FILTER_NEAREST,
                                         quality > 0 ? VK_FILTER_LINEAR : VK_FILTER_NEAREST);
  VkSampler next = VK_NULL_HANDLE;
  if (!check(vkCreateSampler(r->d, &info, NULL, &next), "vkCreateSampler(r->d, &info, NULL, &next)", err)) return 1;
  // The set gets the new sampler before the old one is destroyed. If creating it fails, the old
  // one simply stays in use.
  writeAtlasSet(r, next, r->texture.view);
  forgetLayers(r);
  vkDestroySampler(r->d, r->sampler, NULL);
  r->sampler = next;
  return 0;
}

}  // namespace vulkan
