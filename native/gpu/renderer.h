// The drawing interface of the client: one Renderer per window draws, each
// frame, one list of textured and tinted triangles from one texture atlas.
// It owns the Vulkan backend and checks every call before the device sees it.
// Used from the window thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "internal/base/error.h"
#include "native/gpu/atlas.h"
#include "native/gpu/dye.h"
#include "native/gpu/opaque.h"

namespace vulkan {
struct Renderer;
}

namespace gpu {

// Up to this many recolouring records go to the device pass.
inline constexpr size_t maxDeviceDyes = 524'288;
// Floats of one triangle: three vertices of x, y, u, v, r, g, b, a.
inline constexpr size_t triangleFloats = 24;

// The colour a frame starts from, where no triangle covers it.
struct Background {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;
};

class Renderer {
 public:
  // The window is the system's window (SDL_Window* on Linux, HWND on
  // Windows) as an integer. The caller's atlas and records are only read.
  static base::Result<Renderer> NewColored(uint64_t window, const Atlas& atlas, std::span<const DyeRun> dyes);
  static base::Result<Renderer> New(uint64_t window, const Atlas& atlas);

  Renderer(Renderer&& o) noexcept;
  Renderer& operator=(Renderer&& o) noexcept;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Replaces the atlas. The first keepRows rows are, after recolouring,
  // those of the atlas uploaded before and are not sent again, but for the
  // patches: places within them (none overlapping another) that are sent
  // with the rows from keepRows on, the records recolouring them too.
  base::Result<> ReplaceColored(const Atlas& atlas, int keepRows, std::span<const DyeRun> dyes,
                                std::span<const base::Rectangle> patches = {});
  base::Result<> ReplaceAtlasSuffix(const Atlas& atlas, int keepRows);
  base::Result<> ReplaceAtlas(const Atlas& atlas);

  // Draws and presents one frame for a client area of that size over the
  // opaque background colour (black unless given); a zero size (minimised)
  // draws nothing, and so does a stalled presentation. The first `still`
  // floats of the vertices are layers that tend to stay as they were (the
  // map's ground under a still camera): their picture is kept and drawn
  // again only when they, the size, the background or the atlas change.
  // Triangles that sample only the atlas's opaque pixels at full alpha are
  // drawn without blending (the same pixels, less work for the device).
  // Fails only when drawing cannot go on (a lost device or window surface).
  base::Result<> Draw(int width, int height, std::span<const float> vertices, Background background = {},
                      size_t still = 0);

  // The atlas this renderer holds, for a view::Atlas that let go of its
  // pixels once uploaded here (view::Atlas::Drop). It reads whatever the
  // device holds at the time, so an atlas is dropped only once it is the
  // one uploaded last, and read back only before the next replacement; a
  // read fails once the renderer is closed or holds an atlas of another size.
  std::shared_ptr<const view::AtlasReader> AtlasReader();

  // Texture quality 0-3: the atlas filtering (2 at creation).
  base::Result<> SetQuality(int quality);

  // Destroys the backend; later calls fail, a second Close does nothing.
  void Close();

  // The backend, for the readback of tests and benchmarks; null once closed.
  vulkan::Renderer* backend() const { return ptr; }

 private:
  Renderer() = default;
  bool supportsDyes(uint64_t bytes) const;

  vulkan::Renderer* ptr = nullptr;
  // The backend as the atlas readers see it, null once closed.
  std::shared_ptr<vulkan::Renderer*> reachable;
  int quality = 2;
  opaqueRegion opaque;
  // The frame's opaque runs, kept so that a frame allocates nothing.
  std::vector<size_t> runs;
};

}  // namespace gpu
