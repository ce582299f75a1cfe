// The backend operations that the renderer handle (native/gpu) calls. Each
// operation records one command buffer, submits it and waits until the queue
// is idle, so nothing is in flight when it returns. A failing operation
// leaves a NUL-terminated text in the caller's 256-byte error buffer.
#pragma once

#include <array>
#include <cstdint>

#include "native/vulkan/renderer.h"

namespace vulkan {

inline constexpr size_t errorBufferSize = 256;
using ErrorBuffer = std::array<char, errorBufferSize>;

// The window handle is the system's window as an integer: the SDL window
// (SDL_Window*, made with SDL_WINDOW_VULKAN) on Linux, the HWND on Windows.
// Null on failure, with nothing left behind.
Renderer* createRenderer(uint64_t window, ErrorBuffer& err);
// Safe on a partly made record; null does nothing.
void destroyRenderer(Renderer* r);

// Draws `bytes` of vertices (32 bytes each) and presents one frame for a
// client area of width x height. The first `still` bytes are layers that
// tend to stay the same from frame to frame: their picture is kept and drawn
// again only when they change. 0 on success, also when the frame is skipped
// because the presentation engine had no image free for it.
int drawFrame(Renderer* r, int32_t width, int32_t height, const void* vertices, uint64_t bytes, uint64_t still,
              ErrorBuffer& err);

// Writes at most the promised number of recolouring records of 28 bytes
// (an atlas pixel index first) into `into`, from what `records` stands
// for, and returns how many it wrote.
using recordWriter = uint32_t (*)(const void* records, void* into);

// Replaces the atlas by width x height tight RGBA pixels whose first keepRows
// rows equal the atlas held now but for `patchCount` places within them
// (x0, y0, x1, y1 each, none overlapping another), which are uploaded with
// the rows from keepRows on; the records `write` puts into the upload, at
// most `count`, are applied to the uploaded pixels on the device. 0 on
// success.
int replaceAtlas(Renderer* r, int32_t width, int32_t height, int32_t keepRows, const void* pixels, recordWriter write,
                 const void* records, uint32_t count, const int32_t* patches, uint32_t patchCount, ErrorBuffer& err);

// Copies rows top..top+rows-1 of the atlas the device holds (tight RGBA
// rows of its width) into `into`. 0 on success.
int readAtlas(Renderer* r, int32_t top, int32_t rows, void* into, ErrorBuffer& err);

// Non-zero when the recolouring pass can take a storage buffer of that size.
int supportsDyes(Renderer* r, uint64_t bytes);

// Atlas sampler filters of a quality level 0-3. 0 on success.
int setFiltering(Renderer* r, int32_t quality, ErrorBuffer& err);

}  // namespace vulkan
