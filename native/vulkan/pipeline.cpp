// The drawing pipelines: premultiplied-alpha blending of textured, tinted
// triangles into the swapchain format, with dynamic rendering (no render
// pass), and the same without blending for triangles that are opaque.
#include "native/vulkan/shaders.h"
#include "native/vulkan/steps.h"

namespace vulkan {
// Makes shader modules and the two graphics pipelines that recordDraw switches between.
// createPipeline fills one description and creates from it twice, first with blending and then
// without. It reads the descriptor set layout and the surface format from the Renderer, so both
// must be set before. createShaderModule also serves the compute pass, and its call argument is
// the text handed to check. Handles are stored in the Renderer as they are made, and a failure
// returns at once with the earlier ones still there.
bool createShaderModule(Renderer* r, std::span<const uint32_t> code, VkShaderModule* out, const char* call,
                        ErrorBuffer& err) {
  auto shader = vkInfo<VkShaderModuleCreateInfo>(VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO);
  // The size is in bytes though the code is in 32-bit words: 100 words give 400.
  shader.codeSize = code.size_bytes();
  shader.pCode = code.data();
  return check(vkCreateShaderModule(r->d, &shader, NULL, out), call, err);
}

bool createPipeline(Renderer* r, ErrorBuffer& err) {
  // The stages and offsets must agree with the two vkCmdPushConstants calls in recordDraw.
  VkPushConstantRange ranges[2] = {
      {VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof(scalePush)},
      {VK_SHADER_STAGE_FRAGMENT_BIT, rowsPushOffset, sizeof(rowsPush)},
  };
  auto layout = vkInfo<VkPipelineLayoutCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO);
  layout.setLayoutCount = 1;
  layout.pSetLayouts = &r->layout;
  layout.pushConstantRangeCount = 2;
  layout.pPushConstantRanges = ranges;
  if (!check(vkCreatePipelineLayout(r->d, &layout, NULL, &r->pipelineLayout),
             "vkCreatePipelineLayout(d, &layout, NULL, &r->pipelineLayout)", err) ||
      !createShaderModule(r, vertexShader(), &r->vs, "vkCreateShaderModule(d, &shader, NULL, &r->vs)", err) ||
      !createShaderModule(r, fragmentShader(), &r->fs, "vkCreateShaderModule(d, &shader, NULL, &r->fs)", err))
    return false;

  VkPipelineShaderStageCreateInfo stages[2] = {
      {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, NULL, 0, VK_SHADER_STAGE_VERTEX_BIT, r->vs, "main", NULL},
      {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO, NULL, 0, VK_SHADER_STAGE_FRAGMENT_BIT, r->fs, "main", NULL},
  };
  VkVertexInputBindingDescription binding{0, vertexBytes, VK_VERTEX_INPUT_RATE_VERTEX};
  // Position at byte 0, texture coordinates at 8 and colour at 16; the colour's 16 bytes end at
  // 32, which is vertexBytes. The shader's input locations, these offsets and the vertex data must
  // change together.
  VkVertexInputAttributeDescription attributes[3] = {
      {0, 0, VK_FORMAT_R32G32_SFLOAT, 0},
      {1, 0, VK_FORMAT_R32G32_SFLOAT, 8},
      {2, 0, VK_FORMAT_R32G32B32A32_SFLOAT, 16},
  };
  auto input = vkInfo<VkPipelineVertexInputStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO);
  input.vertexBindingDescriptionCount = 1;
  input.pVertexBindingDescriptions = &binding;
  input.vertexAttributeDescriptionCount = 3;
  input.pVertexAttributeDescriptions = attributes;
  auto assembly =
      vkInfo<VkPipelineInputAssemblyStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO);
  // In a list no triangle shares vertices with the next, so recordDraw can split the vertices into
  // several draws, provided it cuts between triangles.
  assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
  auto viewport = vkInfo<VkPipelineViewportStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO);
  // Only the counts are given: viewport and scissor are dynamic and recordDraw sets them, so a
  // resize needs no new pipeline.
  viewport.viewportCount = 1;
  viewport.scissorCount = 1;
  auto raster =
      vkInfo<VkPipelineRasterizationStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO);
  raster.polygonMode = VK_POLYGON_MODE_FILL;
  // Triangles are drawn whichever way they wind.
  raster.cullMode = VK_CULL_MODE_NONE;
  raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
  raster.lineWidth = 1.0f;
  auto multisample =
      vkInfo<VkPipelineMultisampleStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO);
  multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
  VkPipelineColorBlendAttachmentState blend{};
  blend.blendEnable = VK_TRUE;
  // The source colour is already multiplied by its alpha, so it is added whole. White at alpha 0.5
  // is stored as 0.5; over 0.2 it gives 0.5 + 0.2 * 0.5 = 0.6.
  blend.srcColorBlendFactor = VK_BLEND_FACTOR_ONE;
  blend.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
  blend.colorBlendOp = VK_BLEND_OP_ADD;
  blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
  blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
  blend.alphaBlendOp = VK_BLEND_OP_ADD;
  // The zeroed structure would otherwise mask out all channels and nothing would be written.
  blend.colorWriteMask =
      VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT | VK_COLOR_COMPONENT_A_BIT;
  auto blending = vkInfo<VkPipelineColorBlendStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO);
  blending.attachmentCount = 1;
  blending.pAttachments = &blend;
  VkDynamicState states[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
  auto dynamic = vkInfo<VkPipelineDynamicStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO);
  dynamic.dynamicStateCount = 2;
  dynamic.pDynamicStates = states;
  auto rendering = vkInfo<VkPipelineRenderingCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO);
  rendering.colorAttachmentCount = 1;
  // Must match the format of the view given to beginRendering. The still layers' image is made
  // with the same format, so the same pipelines draw into it.
  rendering.pColorAttachmentFormats = &r->surfaceFormat.format;

  auto info = vkInfo<VkGraphicsPipelineCreateInfo>(VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO);
  // With no render pass, this chained structure is how the pipeline learns the attachment format.
  info.pNext = &rendering;
  info.stageCount = 2;
  info.pStages = stages;
  info.pVertexInputState = &input;
  info.pInputAssemblyState = &assembly;
  info.pViewportState = &viewport;
  info.pRasterizationState = &raster;
  info.pMultisampleState = &multisample;
  info.pColorBlendState = &blending;
  info.pDynamicState = &dynamic;
  info.layout = r->pipelineLayout;
  if (!check(vkCreateGraphicsPipelines(r->d, NULL, 1, &info, NULL, &r->pipeline),
             "vkCreateGraphicsPipelines(d, NULL, 1, &info, NULL, &r->pipeline)", err))
    return false;
  // Over an opaque source, blending gives the source exactly: writing it
  // as it is gives the same pixels without reading the target.
  blend.blendEnable = VK_FALSE;
  // The description points to the blend state rather than holding it, so the change just made
  // takes effect here; the first pipeline is already built and keeps its blending.
  return check(vkCreateGraphicsPipelines(r->d, NULL, 1, &info, NULL, &r->opaquePipeline),
               "vkCreateGraphicsPipelines(d, NULL, 1, &info, NULL, &r->opaquePipeline)", err);
}

}  // namespace vulkan
