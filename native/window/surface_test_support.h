// The check both window tests make of the Vulkan hooks on a real window: an
// instance with the window's extensions, and a surface made on it for the
// window but none without a window.
#pragma once

#include <gtest/gtest.h>
#include <vulkan/vulkan.h>

#include <string>
#include <vector>

#include "native/window/window.h"

namespace window {

inline void expectVulkanSurface(Handle win) {
  auto names = VulkanExtensions(win);
  ASSERT_TRUE(names.has_value()) << names.error().Message();
  std::vector<const char*> ext;
  for (const std::string& n : *names) ext.push_back(n.c_str());
  VkApplicationInfo app{};
  app.sType = VK_STRUCTURE_TYPE_APPLICATION_INFO;
  app.apiVersion = VK_API_VERSION_1_0;
  VkInstanceCreateInfo ci{};
  ci.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
  ci.pApplicationInfo = &app;
  ci.enabledExtensionCount = uint32_t(ext.size());
  ci.ppEnabledExtensionNames = ext.data();
  VkInstance instance = VK_NULL_HANDLE;
  ASSERT_EQ(vkCreateInstance(&ci, nullptr, &instance), VK_SUCCESS);
  auto surface = CreateVulkanSurface(win, instance);
  EXPECT_TRUE(surface.has_value()) << surface.error().Message();
  if (surface) vkDestroySurfaceKHR(instance, static_cast<VkSurfaceKHR>(*surface), nullptr);
  EXPECT_FALSE(CreateVulkanSurface(Handle{}, instance).has_value());
  vkDestroyInstance(instance, nullptr);
}

}  // namespace window
