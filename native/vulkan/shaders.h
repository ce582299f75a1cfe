// The three shaders as SPIR-V words, compiled from shaders/ at build time.
#pragma once

#include <cstdint>
#include <span>

namespace vulkan {

std::span<const uint32_t> vertexShader();
std::span<const uint32_t> fragmentShader();
std::span<const uint32_t> computeShader();

}  // namespace vulkan
