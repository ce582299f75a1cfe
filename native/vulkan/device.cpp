// Creation and destruction of the backend: instance, window surface, device
// and queue choice, command buffer, and the order in which everything goes
// away. The window module knows the surface of its system (SDL's on Linux,
// the Win32 surface of the HWND on Windows).
#include <new>
#include <string>
#include <vector>

#include "native/vulkan/steps.h"
#include "native/window/window.h"

namespace vulkan {

// Needs r->window and r->instance. On failure r->surface is left as it was, so a caller that
// replaces a surface must null the field first, as remakeSurface does.
bool makeSurface(Renderer* r, ErrorBuffer& err) {
  auto surface = window::CreateVulkanSurface(window::Handle{r->window}, r->instance);
  if (!surface) return fail(err, "%s", surface.error().Message().c_str());
  r->surface = static_cast<VkSurfaceKHR>(*surface);
  return true;
}

namespace {

// These bounds size arrays on the stack. The Vulkan queries take the bound as the array's capacity
// and return the number written in the same variable.
constexpr uint32_t maxDevices = 32;
constexpr uint32_t maxFamilies = 32;
constexpr uint32_t maxFormats = 128;
constexpr uint32_t maxInstanceExtensions = 16;

bool createInstance(Renderer* r, ErrorBuffer& err) {
  // The surface extensions are the ones this window system needs.
  auto names = window::VulkanExtensions(window::Handle{r->window});
  if (!names) return fail(err, "%s", names.error().Message().c_str());
  // Tested before the copy below, which has no bound of its own.
  if (names->size() > maxInstanceExtensions) return fail(err, "Too many instance extensions for the window");
  uint32_t count = 0;
  const char* extensions[maxInstanceExtensions];
  // Only pointers are stored; the strings stay owned by names, which lives until the instance has
  // been made.
  for (const std::string& n : *names) extensions[count++] = n.c_str();
  auto app = vkInfo<VkApplicationInfo>(VK_STRUCTURE_TYPE_APPLICATION_INFO);
  app.pApplicationName = "Native client";
  app.apiVersion = VK_API_VERSION_1_3;
  auto instance = vkInfo<VkInstanceCreateInfo>(VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO);
  instance.pApplicationInfo = &app;
  instance.enabledExtensionCount = count;
  instance.ppEnabledExtensionNames = extensions;
  if (!check(vkCreateInstance(&instance, NULL, &r->instance), "vkCreateInstance(&instance, NULL, &r->instance)", err))
    return false;
  // The surface comes before the choice of device because chooseDevice asks each queue family
  // whether it can present to it.
  return makeSurface(r, err);
}

bool qualifies(VkPhysicalDevice device) {
  VkPhysicalDeviceProperties props;
  vkGetPhysicalDeviceProperties(device, &props);
  // Dynamic rendering is core from Vulkan 1.3, so older devices are turned away before their
  // features are queried.
  if (props.apiVersion < VK_API_VERSION_1_3) return false;
  auto dynamic =
      vkInfo<VkPhysicalDeviceDynamicRenderingFeatures>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DYNAMIC_RENDERING_FEATURES);
  auto features = vkInfo<VkPhysicalDeviceFeatures2>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_FEATURES_2);
  // The driver fills in the chained structure, so the answer is read from dynamic, not from
  // features.
  features.pNext = &dynamic;
  vkGetPhysicalDeviceFeatures2(device, &features);
  return dynamic.dynamicRendering;
}

// The first qualifying device and, on it, the first family that draws and
// presents; the search stops there.
bool chooseDevice(Renderer* r, ErrorBuffer& err) {
  uint32_t count = maxDevices;
  VkPhysicalDevice devices[maxDevices];
  if (!check(vkEnumeratePhysicalDevices(r->instance, &count, devices),
             "vkEnumeratePhysicalDevices(r->instance, &count, devices)", err))
    return false;
  // Devices are taken in the order the driver lists them, without ranking. One that qualifies but
  // has no fitting family is passed over, while a failing support query ends the whole search.
  for (uint32_t i = 0; i < count; ++i) {
    if (!qualifies(devices[i])) continue;
    uint32_t families = maxFamilies;
    VkQueueFamilyProperties props[maxFamilies];
    vkGetPhysicalDeviceQueueFamilyProperties(devices[i], &families, props);
    for (uint32_t j = 0; j < families; ++j) {
      VkBool32 present = VK_FALSE;
      if (!check(vkGetPhysicalDeviceSurfaceSupportKHR(devices[i], j, r->surface, &present),
                 "vkGetPhysicalDeviceSurfaceSupportKHR(devices[i], j, r->surface, &present)", err))
        return false;
      // One family must do both, since the renderer uses a single queue. With families {compute
      // only, graphics and present}, j = 1 is taken.
      if (!present || !(props[j].queueFlags & VK_QUEUE_GRAPHICS_BIT)) continue;
      r->physical = devices[i];
      r->family = j;
      VkPhysicalDeviceProperties device;
      vkGetPhysicalDeviceProperties(devices[i], &device);
      // Compute is optional: without it the capacity is 0 and supportsDyes refuses, but the device
      // can still draw.
      r->dyeCapacity = (props[j].queueFlags & VK_QUEUE_COMPUTE_BIT) ? device.limits.maxStorageBufferRange : 0;
      return true;
    }
  }
  // Also reached when the system lists no device at all.
  return fail(err, "No Vulkan 1.3 device with dynamic rendering and presentation");
}

bool chooseFormat(Renderer* r, ErrorBuffer& err) {
  uint32_t count = maxFormats;
  VkSurfaceFormatKHR formats[maxFormats];
  if (!check(vkGetPhysicalDeviceSurfaceFormatsKHR(r->physical, r->surface, &count, formats),
             "vkGetPhysicalDeviceSurfaceFormatsKHR(r->physical, r->surface, &count, formats)", err))
    return false;
  for (uint32_t i = 0; i < count; ++i) {
    // UNORM only: colours go to the display without an sRGB conversion.
    bool unorm = formats[i].format == VK_FORMAT_B8G8R8A8_UNORM || formats[i].format == VK_FORMAT_R8G8B8A8_UNORM;
    // Format and colour space must match as a pair, and the first match in the surface's order
    // wins.
    if (unorm && formats[i].colorSpace == VK_COLOR_SPACE_SRGB_NONLINEAR_KHR) {
      r->surfaceFormat = formats[i];
      return true;
    }
  }
  return fail(err, "No compatible UNORM swapchain format");
}

bool createLogicalDevice(Renderer* r, ErrorBuffer& err) {
  // Vulkan takes this by pointer, so it has to live until vkCreateDevice returns.
  float priority = 1.0f;
  auto queue = vkInfo<VkDeviceQueueCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_QUEUE_CREATE_INFO);
  queue.queueFamilyIndex = r->family;
  queue.queueCount = 1;
  queue.pQueuePriorities = &priority;
  auto dynamic =
      vkInfo<VkPhysicalDeviceDynamicRenderingFeatures>(VK_STRUCTURE_TYPE_PHYSICAL_DEVICE_DYNAMIC_RENDERING_FEATURES);
  // qualifies only asked whether the feature exists; it must also be enabled here before the
  // device may use it.
  dynamic.dynamicRendering = VK_TRUE;
  const char* extensions[] = {VK_KHR_SWAPCHAIN_EXTENSION_NAME};
  auto device = vkInfo<VkDeviceCreateInfo>(VK_STRUCTURE_TYPE_DEVICE_CREATE_INFO);
  device.pNext = &dynamic;
  device.queueCreateInfoCount = 1;
  device.pQueueCreateInfos = &queue;
  device.enabledExtensionCount = 1;
  device.ppEnabledExtensionNames = extensions;
  if (!check(vkCreateDevice(r->physical, &device, NULL, &r->d), "vkCreateDevice(r->physical, &device, NULL, &r->d)",
             err))
    return false;
  vkGetDeviceQueue(r->d, r->family, 0, &r->queue);

  auto pool = vkInfo<VkCommandPoolCreateInfo>(VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO);
  // Every operation records into the one command buffer allocated below. This flag lets it be
  // reset and recorded again without resetting the pool.
  pool.flags = VK_COMMAND_POOL_CREATE_RESET_COMMAND_BUFFER_BIT;
  pool.queueFamilyIndex = r->family;
  if (!check(vkCreateCommandPool(r->d, &pool, NULL, &r->pool), "vkCreateCommandPool(r->d, &pool, NULL, &r->pool)", err))
    return false;
  auto alloc = vkInfo<VkCommandBufferAllocateInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO);
  alloc.commandPool = r->pool;
  alloc.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
  alloc.commandBufferCount = 1;
  if (!check(vkAllocateCommandBuffers(r->d, &alloc, &r->cmd), "vkAllocateCommandBuffers(r->d, &alloc, &r->cmd)", err))
    return false;
  auto sem = vkInfo<VkSemaphoreCreateInfo>(VK_STRUCTURE_TYPE_SEMAPHORE_CREATE_INFO);
  return check(vkCreateSemaphore(r->d, &sem, NULL, &r->ready), "vkCreateSemaphore(r->d, &sem, NULL, &r->ready)", err);
}

bool createDevice(Renderer* r, ErrorBuffer& err) {
  // Each step uses what the one before stored: the instance and surface, then the physical device
  // and family, then the format. The chain stops at the first failure, whose text stays in err.
  return createInstance(r, err) && chooseDevice(r, err) && chooseFormat(r, err) && createLogicalDevice(r, err);
}

}  // namespace

Renderer* createRenderer(uint64_t window, ErrorBuffer& err) {
  // The braces null every handle, which is how destroyRenderer tells what was made.
  Renderer* r = new (std::nothrow) Renderer{};
  if (!r) {
    fail(err, "Renderer allocation failed");
    return nullptr;
  }
  r->window = reinterpret_cast<void*>(static_cast<uintptr_t>(window));
  // Any of these steps may fail with part of the record filled. destroyRenderer clears up that
  // part and does not touch err, so the caller still gets the reason.
  if (!createDevice(r, err) || !createDescriptors(r, err) || !createPipeline(r, err)) {
    destroyRenderer(r);
    return nullptr;
  }
  return r;
}

bool remakeSurface(Renderer* r, ErrorBuffer& err) {
  // The swapchain's images must not be in use when it is destroyed, and Vulkan requires the
  // swapchain to go before its surface.
  vkDeviceWaitIdle(r->d);
  destroySwapchain(r);
  vkDestroySurfaceKHR(r->instance, r->surface, NULL);
  // Without this a failure in makeSurface would leave the old handle in the record, and
  // destroyRenderer would destroy it a second time.
  r->surface = VK_NULL_HANDLE;
  // The text in err is copied first because fail writes into the same buffer it would otherwise be
  // reading from.
  if (!makeSurface(r, err))
    return fail(err, "Window surface lost and not made again: %s", std::string(err.data()).c_str());
  VkBool32 present = VK_FALSE;
  // The device and its queue family stay as they are, so the new surface is of use only if that
  // same family can present to it.
  if (vkGetPhysicalDeviceSurfaceSupportKHR(r->physical, r->family, r->surface, &present) != VK_SUCCESS || !present)
    return fail(err, "Window surface lost and the new one cannot be presented to");
  return true;
}

void destroyRenderer(Renderer* r) {
  if (!r) return;
  // Everything in this block belongs to the device. A record that failed earlier has a null device
  // and goes straight to the instance.
  if (r->d) {
    vkDeviceWaitIdle(r->d);
    destroySwapchain(r);
    releaseStaging(r);
    releaseLayers(r);
    releaseCapture(r);
    destroyDyePipeline(r);
    if (r->pipeline) vkDestroyPipeline(r->d, r->pipeline, NULL);
    if (r->opaquePipeline) vkDestroyPipeline(r->d, r->opaquePipeline, NULL);
    if (r->vs) vkDestroyShaderModule(r->d, r->vs, NULL);
    if (r->fs) vkDestroyShaderModule(r->d, r->fs, NULL);
    if (r->pipelineLayout) vkDestroyPipelineLayout(r->d, r->pipelineLayout, NULL);
    if (r->descriptors) vkDestroyDescriptorPool(r->d, r->descriptors, NULL);
    if (r->layout) vkDestroyDescriptorSetLayout(r->d, r->layout, NULL);
    if (r->sampler) vkDestroySampler(r->d, r->sampler, NULL);
    destroyTexture(r, r->texture);
    if (r->ready) vkDestroySemaphore(r->d, r->ready, NULL);
    // Destroying the pool also frees the command buffer allocated from it.
    if (r->pool) vkDestroyCommandPool(r->d, r->pool, NULL);
    vkDestroyDevice(r->d, NULL);
  }
  if (r->instance) {
    // The surface is a child of the instance, not of the device. It goes after the swapchain made
    // on it and before the instance.
    if (r->surface) vkDestroySurfaceKHR(r->instance, r->surface, NULL);
    vkDestroyInstance(r->instance, NULL);
  }
  delete r;
}

}  // namespace vulkan
