/*
 * Decodes bit fields, little-endian integers, strings and small records by moving one bit position
 * through a byte span. Bit reads go on from wherever the last read stopped, while byte reads first
 * round the position up to a whole byte. The record readers have no checks of their own: they are
 * built from the basic reads, which test the remaining length and return zero on failure, so a
 * caller can check failed() once after a whole record.
 */
#include "native/swf/reader.h"

#include <bit>
#include <cstring>

namespace swf {

const base::Error& ErrTruncated() {
  static const base::Error err = base::Error::New("swf: truncated data");
  return err;
}

uint32_t reader::ub(int n) {
  if (n <= 0) return 0;
  uint64_t end = uint64_t(data_.size()) * 8;
  // The whole field is checked before the loop, which then indexes data_ freely. With 1 bit left,
  // ub(2) gives 0, not that bit.
  if (n > 32 || pos_ + uint64_t(n) > end) {
    toEnd();
    return 0;
  }
  uint64_t v = 0;
  int got = 0;
  while (got < n) {
    size_t byte = size_t(pos_ >> 3);
    int used = int(pos_ & 7);
    int avail = 8 - used;
    int take = std::min(avail, n - got);
    // With 1 bit of 0xB4 used and 3 wanted, avail is 7, so 0xB4 >> 4 is 0xB and the mask 7 leaves
    // 3.
    uint32_t bits = (uint32_t(data_[byte]) >> (avail - take)) & ((1u << take) - 1);
    v = (v << take) | bits;
    got += take;
    pos_ += uint64_t(take);
  }
  return uint32_t(v);
}

int32_t reader::sb(int n) {
  if (n <= 0) return 0;
  uint32_t v = ub(n);
  // For n = 4, 1111 becomes 0xFFFFFFFF, or -1. A shift by 32 would be undefined, hence n < 32.
  if (n < 32 && (v & (1u << (n - 1)))) v |= ~((1u << n) - 1);
  return int32_t(v);
}

bool reader::need(size_t n) {
  align();
  // Comparing with the remainder cannot overflow for a huge n, as position plus n could.
  if (n > data_.size() - size_t(pos_ / 8)) {
    toEnd();
    return false;
  }
  return true;
}

uint8_t reader::u8() {
  if (!need(1)) return 0;
  uint8_t v = data_[size_t(pos_ / 8)];
  pos_ += 8;
  return v;
}

uint16_t reader::u16() {
  if (!need(2)) return 0;
  const uint8_t* p = data_.data() + pos_ / 8;
  pos_ += 16;
  return uint16_t(p[0] | (p[1] << 8));
}

uint32_t reader::u32() {
  if (!need(4)) return 0;
  const uint8_t* p = data_.data() + pos_ / 8;
  pos_ += 32;
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

float reader::f32() { return std::bit_cast<float>(u32()); }

std::string_view reader::str() {
  align();
  size_t start = size_t(pos_ / 8);
  const uint8_t* p = data_.data() + start;
  size_t rest = data_.size() - start;
  const void* zero = rest ? std::memchr(p, 0, rest) : nullptr;
  if (zero == nullptr) {
    toEnd();
    return {};
  }
  size_t len = size_t(static_cast<const uint8_t*>(zero) - p);
  pos_ += uint64_t(len + 1) * 8;
  return {reinterpret_cast<const char*>(p), len};
}

std::span<const uint8_t> reader::bytes(size_t n) {
  if (!need(n)) return {};
  auto out = data_.subspan(size_t(pos_ / 8), n);
  pos_ += uint64_t(n) * 8;
  return out;
}

size_t reader::left() {
  align();
  return data_.size() - size_t(pos_ / 8);
}

Rect reader::rect() {
  align();
  int n = int(ub(5));
  Rect r;
  r.XMin = sb(n);
  r.XMax = sb(n);
  r.YMin = sb(n);
  r.YMax = sb(n);
  return r;
}

Matrix reader::matrix() {
  align();
  Matrix m;
  if (ub(1)) {
    int n = int(ub(5));
    m.A = fb(n);
    m.D = fb(n);
  }
  if (ub(1)) {
    int n = int(ub(5));
    m.B = fb(n);
    m.C = fb(n);
  }
  int n = int(ub(5));
  m.TX = sb(n);
  m.TY = sb(n);
  return m;
}

ColorTransform reader::cxform(bool alpha) {
  align();
  ColorTransform cx;
  // The add flag comes first, but the multiply values are stored before the add values.
  bool hasAdd = ub(1);
  bool hasMul = ub(1);
  int n = int(ub(4));
  int channels = alpha ? 4 : 3;
  if (hasMul) {
    for (int c = 0; c < channels; ++c) cx.Mul[c] = sb(n) / 256.0;
  }
  if (hasAdd) {
    for (int c = 0; c < channels; ++c) cx.Add[c] = sb(n);
  }
  return cx;
}

Color reader::rgb() {
  Color c;
  c.R = u8();
  c.G = u8();
  c.B = u8();
  c.A = 255;
  return c;
}

Color reader::rgba() {
  Color c = rgb();
  c.A = u8();
  return c;
}

}  // namespace swf
