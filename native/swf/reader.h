// The bit reader that every SWF structure is read with. Bits are taken most
// significant first; byte-wise reads align first. The first read past the
// end sets a sticky error that is never cleared, and every later read then
// yields zeros, so list loops stop by checking failed().
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "internal/base/error.h"
#include "native/swf/records.h"

namespace swf {

// "swf: truncated data": the one value every truncation is reported with.
const base::Error& ErrTruncated();

class reader {
 public:
  explicit reader(std::span<const uint8_t> data) : data_(data) {}

  bool failed() const { return failed_; }
  // The sticky error, or the empty error.
  base::Error error() const { return failed_ ? ErrTruncated() : base::Error(); }
  // Sets the sticky error for a bad value; like a truncation, it ends
  // the data so that nothing after it is read.
  void fail() { toEnd(); }

  uint32_t ub(int n);
  int32_t sb(int n);
  double fb(int n) { return sb(n) / 65536.0; }
  void align() { pos_ = (pos_ + 7) & ~uint64_t(7); }

  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  int16_t s16() { return int16_t(u16()); }
  float f32();
  // Bytes up to the next zero byte, which is consumed; a view of the data.
  std::string_view str();
  std::span<const uint8_t> bytes(size_t n);
  size_t left();
  // Byte offset of the (aligned) position.
  size_t offset() {
    align();
    return size_t(pos_ / 8);
  }
  std::span<const uint8_t> data() const { return data_; }

  Rect rect();
  Matrix matrix();
  ColorTransform cxform(bool alpha);
  Color rgb();
  Color rgba();

 private:
  // Aligns and checks that n bytes remain; on failure moves to the end.
  bool need(size_t n);
  void toEnd() {
    failed_ = true;
    pos_ = uint64_t(data_.size()) * 8;
  }

  std::span<const uint8_t> data_;
  uint64_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace swf
