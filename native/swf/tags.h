// The tag list of a movie body or of a sprite: short and long tag headers,
// read one tag at a time without copying bodies.
#pragma once

#include <cstdint>
#include <span>

#include "native/swf/reader.h"

namespace swf {

struct tag {
  int code = 0;
  std::span<const uint8_t> body;
};

// Walks the tags of data. next() gives false at the End tag, when fewer
// than two bytes remain, or when a header or body runs past the end; only
// the last case sets truncated().
class tags {
 public:
  explicit tags(std::span<const uint8_t> data) : data_(data) {}
  bool next(tag& out);
  bool truncated() const { return truncated_; }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool done_ = false;
  bool truncated_ = false;
};

}  // namespace swf
