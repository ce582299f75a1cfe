/*
 * Decodes the tag at pos_ and lends its body as a view into the input. pos_ moves only when a tag
 * is handed out, and once done_ is set later calls give false.
 */
#include "native/swf/tags.h"

namespace swf {

bool tags::next(tag& out) {
  if (done_) return false;
  size_t rest = data_.size() - pos_;
  if (rest < 2) {
    done_ = true;
    return false;
  }
  const uint8_t* p = data_.data() + pos_;
  // Little-endian: bytes 0x43 0x02 give 0x0243, so code 9 and length 3.
  unsigned header = unsigned(p[0]) | (unsigned(p[1]) << 8);
  int code = int(header >> 6);
  uint64_t length = header & 0x3F;
  size_t at = pos_ + 2;
  if (length == 0x3F) {
    if (data_.size() - at < 4) {
      done_ = truncated_ = true;
      return false;
    }
    const uint8_t* q = data_.data() + at;
    length = uint64_t(q[0]) | (uint64_t(q[1]) << 8) | (uint64_t(q[2]) << 16) | (uint64_t(q[3]) << 24);
    at += 4;
  }
  if (length > data_.size() - at) {
    done_ = truncated_ = true;
    return false;
  }
  if (code == 0) {
    done_ = true;
    return false;
  }
  out.code = code;
  out.body = data_.subspan(at, size_t(length));
  pos_ = at + size_t(length);
  return true;
}

}  // namespace swf
