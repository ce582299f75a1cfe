// The one table of size limits of the movie reader. No movie drawn by the
// game comes near them; they exist so that a damaged or hostile file ends in
// a clear error instead of gigabytes of allocation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "internal/base/error.h"

namespace swf {

// Largest inflated body of a compressed movie.
inline constexpr size_t maxMovieBytes = size_t(32) << 20;
// Largest inflated pixel data or alpha plane of one bitmap.
inline constexpr size_t maxBitmapBytes = size_t(64) << 20;
// Largest memory that the parsed records of one movie may take: edges,
// styles and the objects of every frame snapshot. Frames are snapshots, so
// without this a few kilobytes of placements and ShowFrames could ask for
// many gigabytes.
inline constexpr size_t maxRecordBytes = size_t(128) << 20;
// Sprites nest at most this deep; a DefineSprite deeper down is ignored.
inline constexpr int maxSpriteLevel = 8;
// Bounds follow nested sprites at most this deep.
inline constexpr int maxBoundsLevel = 16;

// The most work that drawing one frame may take, in units of about one
// pixel composited, one cell of coverage or one edge or chord taken. A
// character frame on the largest canvas takes a few million; the limit
// bounds the time of any frame, whatever the movie, to about a second.
inline constexpr int64_t maxRasterWork = int64_t(1) << 27;
// The most work that all frames of one pose clip, with its front layer,
// may take together: eight frames at the frame limit, some seconds. A
// full character frame over a canvas of a thousand pixels a side takes
// about 1.4 million, so a clip of 48 such frames and their front layers
// stays well under it.
inline constexpr int64_t maxClipWork = int64_t(1) << 30;

// "swf: movie too large": a limit above was reached.
const base::Error& ErrTooLarge();

// What the records of one movie being parsed may still take. Charging more
// than is left marks it spent; readers check spent() where they stop.
class budget {
 public:
  explicit budget(size_t bytes = maxRecordBytes) : left_(bytes) {}
  bool take(size_t bytes) {
    if (spent_ || bytes > left_) {
      spent_ = true;
      return false;
    }
    left_ -= bytes;
    return true;
  }
  bool spent() const { return spent_; }

 private:
  size_t left_;
  bool spent_ = false;
};

}  // namespace swf
