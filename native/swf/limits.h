// The movie reader's limits, kept in the one table of limits
// (internal/base/limits.h), and the budget that charges a movie's records
// against them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "internal/base/error.h"
#include "internal/base/limits.h"

namespace swf {

// The movie reader's names for its entries of the table of limits.
inline constexpr size_t maxMovieBytes = base::MaxMovieBytes;
inline constexpr size_t maxBitmapBytes = base::MaxBitmapBytes;
inline constexpr size_t maxRecordBytes = base::MaxRecordBytes;
inline constexpr int maxSpriteLevel = base::MaxSpriteLevel;
inline constexpr int maxBoundsLevel = base::MaxBoundsLevel;
inline constexpr int64_t maxRasterWork = base::MaxRasterWork;
inline constexpr int64_t maxClipWork = base::MaxClipWork;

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
