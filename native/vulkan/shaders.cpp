// Embeds the SPIR-V that glslc wrote as C word lists next to the build.
#include "native/vulkan/shaders.h"

namespace vulkan {
namespace {

constexpr uint32_t vertexWords[] =
#include "native/vulkan/atlas.vert.inc"
    ;
constexpr uint32_t fragmentWords[] =
#include "native/vulkan/atlas.frag.inc"
    ;
constexpr uint32_t computeWords[] =
#include "native/vulkan/dye.comp.inc"
    ;

}  // namespace

std::span<const uint32_t> vertexShader() { return vertexWords; }
std::span<const uint32_t> fragmentShader() { return fragmentWords; }
std::span<const uint32_t> computeShader() { return computeWords; }

}  // namespace vulkan
