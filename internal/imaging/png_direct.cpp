// The direct PNG decoder: a chunk walk that accepts only what it can judge
// exactly, then zlib inflating into a window of whole rows that are
// unfiltered (with SSE2 where the machine has it) into the picture.
#include "internal/imaging/png_direct.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace imaging {
namespace {

constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// PNG numbers (lengths, sizes, gamma, densities) stop at 2^31 - 1.
constexpr uint32_t maxPNGNumber = 0x7fffffff;
// Rows are inflated into a window of about this many bytes.
constexpr size_t windowBytes = size_t(64) << 10;

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

bool isType(const uint8_t* type, const char (&name)[5]) { return std::memcmp(type, name, 4) == 0; }

// The chunk at an offset: its type and body, checked to lie in the data.
struct chunk {
  const uint8_t* type = nullptr;
  const uint8_t* body = nullptr;
  uint32_t length = 0;
  size_t next = 0;

  bool checksumMatches() const { return crc32_z(0, type, size_t(length) + 4) == be32(body + length); }
};

std::optional<chunk> chunkAt(std::span<const uint8_t> d, size_t at) {
  if (at > d.size() || d.size() - at < 12) return std::nullopt;
  const uint32_t length = be32(&d[at]);
  if (length > maxPNGNumber || length > d.size() - at - 12) return std::nullopt;
  return chunk{&d[at + 4], &d[at + 8], length, at + 12 + size_t(length)};
}

int bytesPerPixel(int colorType) {
  switch (colorType) {
    case 0: return 1;
    case 2: return 3;
    case 4: return 2;
    default: return 4;
  }
}

// --- Unfiltering: cur = src plus the prediction from the row decoded so
// far (left), the row above (up) and the pixel above-left; prev is the
// row above, all zeros on the first row.

uint8_t paeth(int a, int b, int c) {
  const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
  if (pa <= pb && pa <= pc) return uint8_t(a);
  return uint8_t(pb <= pc ? b : c);
}

void unfilterPlain(int filter, uint8_t* cur, const uint8_t* src, const uint8_t* prev, size_t n, size_t bpp) {
  switch (filter) {
    case 1:
      for (size_t i = 0; i < bpp; ++i) cur[i] = src[i];
      for (size_t i = bpp; i < n; ++i) cur[i] = uint8_t(src[i] + cur[i - bpp]);
      break;
    case 3:
      for (size_t i = 0; i < bpp; ++i) cur[i] = uint8_t(src[i] + (prev[i] >> 1));
      for (size_t i = bpp; i < n; ++i) cur[i] = uint8_t(src[i] + ((cur[i - bpp] + prev[i]) >> 1));
      break;
    case 4:
      for (size_t i = 0; i < bpp; ++i) cur[i] = uint8_t(src[i] + prev[i]);
      for (size_t i = bpp; i < n; ++i) cur[i] = uint8_t(src[i] + paeth(cur[i - bpp], prev[i], prev[i - bpp]));
      break;
  }
}

#if defined(__SSE2__)
// Four bytes a pixel: each pixel depends on the one before, so sub, average
// and Paeth work a pixel at a time in one register, without the per-byte
// loop and its branches.
__m128i load4(const uint8_t* p) {
  int v;
  std::memcpy(&v, p, 4);
  return _mm_cvtsi32_si128(v);
}

void store4(uint8_t* p, __m128i v) {
  const int x = _mm_cvtsi128_si32(v);
  std::memcpy(p, &x, 4);
}

// One Paeth step in 16-bit lanes: a is left, b up, c up-left, s the
// filtered bytes; the unfiltered ones. Only a carries from one pixel to the
// next, so everything else is worked out beside it: pa = |b - c|,
// pb = |a - c|, pc = |a + b - 2c|, and the prediction is a when pa is
// smallest, else b when pb <= pc, else c.
inline __m128i paethStep(__m128i a, __m128i b, __m128i c, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i e = _mm_sub_epi16(b, c), k = _mm_sub_epi16(e, c), nk = _mm_sub_epi16(zero, k);
  const __m128i pa = _mm_max_epi16(e, _mm_sub_epi16(zero, e)), bc = _mm_xor_si128(b, c);
  const __m128i pb = _mm_max_epi16(_mm_sub_epi16(a, c), _mm_sub_epi16(c, a));
  const __m128i pc = _mm_max_epi16(_mm_add_epi16(a, k), _mm_sub_epi16(nk, a));
  const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
  const __m128i bOrC = _mm_xor_si128(c, _mm_andnot_si128(_mm_cmpgt_epi16(pb, pc), bc));
  const __m128i pred = _mm_or_si128(_mm_andnot_si128(notA, a), _mm_and_si128(notA, bOrC));
  return _mm_and_si128(_mm_add_epi16(pred, s), _mm_set1_epi16(0xff));
}

void unfilterRGBA(int filter, uint8_t* cur, const uint8_t* src, const uint8_t* prev, size_t n) {
  const __m128i zero = _mm_setzero_si128();
  switch (filter) {
    case 1: {
      // Sixteen bytes at a time: a running sum over the four pixels.
      __m128i left = zero;
      size_t i = 0;
      for (; i + 16 <= n; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
        x = _mm_add_epi8(x, left);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(cur + i), x);
        left = _mm_shuffle_epi32(x, 0xff);
      }
      for (; i < n; i += 4) {
        left = _mm_add_epi8(load4(src + i), left);
        store4(cur + i, left);
      }
      break;
    }
    case 3: {
      const __m128i one = _mm_set1_epi8(1);
      __m128i left = zero;
      for (size_t i = 0; i < n; i += 4) {
        const __m128i up = load4(prev + i);
        // avg_epu8 rounds up; the filter rounds down.
        const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(left, up), _mm_and_si128(_mm_xor_si128(left, up), one));
        left = _mm_add_epi8(load4(src + i), mean);
        store4(cur + i, left);
      }
      break;
    }
    case 4: {
      // 16-bit lanes: a is left, b up, c up-left.
      __m128i a = zero, c = zero;
      for (size_t i = 0; i < n; i += 4) {
        const __m128i b = _mm_unpacklo_epi8(load4(prev + i), zero);
        const __m128i s = _mm_unpacklo_epi8(load4(src + i), zero);
        a = paethStep(a, b, c, s);
        store4(cur + i, _mm_packus_epi16(a, a));
        c = b;
      }
      break;
    }
  }
}

// Two Paeth rows at once, r and r + 1, in a wavefront: a pixel needs only
// the pixels left of it and above it, so pixel x of row r (the low lanes)
// and pixel x - 1 of row r + 1 (the high lanes) are worked out together,
// the high lanes' up and up-left being the low lanes' last two results.
// Half the steps of one row after the other, on the same chain.
void unfilterPaethPair(uint8_t* cur0, uint8_t* cur1, const uint8_t* src0, const uint8_t* src1, const uint8_t* prev,
                       size_t n) {
  const __m128i zero = _mm_setzero_si128();
  __m128i a = zero, c = zero;
  for (size_t i = 0; i <= n; i += 4) {
    const __m128i first = i < n ? load4(prev + i) : zero;
    const __m128i b = _mm_unpacklo_epi64(_mm_unpacklo_epi8(first, zero), a);
    const __m128i s0 = i < n ? load4(src0 + i) : zero, s1 = i > 0 ? load4(src1 + i - 4) : zero;
    const __m128i s = _mm_unpacklo_epi8(_mm_unpacklo_epi32(s0, s1), zero);
    a = paethStep(a, b, c, s);
    const __m128i out = _mm_packus_epi16(a, a);
    if (i < n) store4(cur0 + i, out);
    if (i > 0) store4(cur1 + i - 4, _mm_srli_si128(out, 4));
    c = b;
  }
}

// Adler-32 sixteen bytes at a time: the byte sums by psadbw, the sums
// weighted by position by pmaddwd, folded before the 32-bit lanes overflow.
uint32_t adler32(uint32_t adler, const uint8_t* p, size_t n) {
  constexpr uint32_t mod = 65521;
  constexpr size_t blockLimit = 5552 / 16;
  uint64_t s1 = adler & 0xffff, s2 = adler >> 16;
  const __m128i zero = _mm_setzero_si128();
  const __m128i first = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9), second = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  while (n >= 16) {
    const size_t blocks = std::min(n / 16, blockLimit);
    __m128i sums = zero, prefixes = zero, weighted = zero;
    for (size_t k = 0; k < blocks; ++k, p += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      prefixes = _mm_add_epi32(prefixes, sums);
      sums = _mm_add_epi32(sums, _mm_sad_epu8(x, zero));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(x, zero), first));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(x, zero), second));
    }
    auto total = [](__m128i v) {
      alignas(16) uint32_t l[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(l), v);
      return uint64_t(l[0]) + l[1] + l[2] + l[3];
    };
    s2 = (s2 + 16 * blocks * s1 + 16 * total(prefixes) + total(weighted)) % mod;
    s1 = (s1 + total(sums)) % mod;
    n -= blocks * 16;
  }
  for (size_t i = 0; i < n; ++i) {
    s1 += p[i];
    s2 += s1;
  }
  return uint32_t((s2 % mod) << 16 | (s1 % mod));
}
#else
uint32_t adler32(uint32_t adler, const uint8_t* p, size_t n) { return uint32_t(adler32_z(adler, p, n)); }
#endif

void unfilter(int filter, uint8_t* cur, const uint8_t* src, const uint8_t* prev, size_t n, size_t bpp) {
  if (filter == 0) {
    std::memcpy(cur, src, n);
    return;
  }
  if (filter == 2) {
    size_t i = 0;
#if defined(__SSE2__)
    // The compiler does not vectorise this loop by itself: it cannot tell
    // that the rows do not overlap.
    for (; i + 16 <= n; i += 16) {
      const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(cur + i), _mm_add_epi8(x, up));
    }
#endif
    for (; i < n; ++i) cur[i] = uint8_t(src[i] + prev[i]);
    return;
  }
#if defined(__SSE2__)
  if (bpp == 4) {
    unfilterRGBA(filter, cur, src, prev, n);
    return;
  }
#endif
  unfilterPlain(filter, cur, src, prev, n, bpp);
}

// --- From unfiltered samples to RGBA.

// c * a / 255 rounded, as Premultiply, four pixels at a time in 16-bit
// lanes: x / 255 is (x + 1 + (x >> 8)) >> 8 for every x below 65536.
using lanes = uint16_t __attribute__((vector_size(32)));
using bytes16 = uint8_t __attribute__((vector_size(16)));

void premultiplyPixels(uint8_t* rgba, size_t pixels) {
  const lanes spread = {3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15};
  const lanes isAlpha = {0, 0, 0, 0xffff, 0, 0, 0, 0xffff, 0, 0, 0, 0xffff, 0, 0, 0, 0xffff};
  size_t i = 0;
  for (; i + 4 <= pixels; i += 4) {
    bytes16 px;
    std::memcpy(&px, rgba + 4 * i, 16);
    const lanes v = __builtin_convertvector(px, lanes);
    const lanes x = v * __builtin_shuffle(v, spread) + 127;
    lanes q = (x + 1 + (x >> 8)) >> 8;
    q = (q & ~isAlpha) | (v & isAlpha);
    const bytes16 out = __builtin_convertvector(q, bytes16);
    std::memcpy(rgba + 4 * i, &out, 16);
  }
  PremultiplyRow(rgba + 4 * i, pixels - i);
}

// One row of samples of another model than RGBA, widened.
void widen(const DirectPNG& png, const uint8_t* s, uint8_t* out, size_t w, bool premultiplied) {
  const bool keyed = png.Source.Transparency;
  const uint8_t* t = png.Transparent;
  switch (png.Source.ColorType) {
    case 0:
      for (size_t x = 0; x < w; ++x, out += 4) {
        const uint8_t g = s[x];
        const uint8_t a = keyed && g == t[0] ? 0 : 255;
        const uint8_t v = premultiplied && a == 0 ? 0 : g;
        out[0] = out[1] = out[2] = v;
        out[3] = a;
      }
      break;
    case 2:
      for (size_t x = 0; x < w; ++x, s += 3, out += 4) {
        const uint8_t a = keyed && s[0] == t[0] && s[1] == t[1] && s[2] == t[2] ? 0 : 255;
        const bool clear = premultiplied && a == 0;
        out[0] = clear ? 0 : s[0];
        out[1] = clear ? 0 : s[1];
        out[2] = clear ? 0 : s[2];
        out[3] = a;
      }
      break;
    case 4:
      for (size_t x = 0; x < w; ++x, s += 2, out += 4) {
        const uint8_t v = premultiplied ? Premultiply(s[0], s[1]) : s[0];
        out[0] = out[1] = out[2] = v;
        out[3] = s[1];
      }
      break;
  }
}

// The pixel chunks in order, each checksummed before it is read.
class pixelChunks {
 public:
  pixelChunks(std::span<const uint8_t> d, size_t first) : d_(d), at_(first) {}

  // The next pixel chunk's body; false at the end of them or on a bad checksum.
  bool next(z_stream& zs) {
    auto c = chunkAt(d_, at_);
    if (!c || !isType(c->type, "IDAT")) return false;
    if (!c->checksumMatches()) {
      bad_ = true;
      return false;
    }
    at_ = c->next;
    zs.next_in = const_cast<uint8_t*>(c->body);
    zs.avail_in = c->length;
    return true;
  }
  // n bytes of the stream, wherever the chunks split it.
  bool take(z_stream& zs, uint8_t* dst, size_t n) {
    for (; n > 0; --n) {
      while (zs.avail_in == 0) {
        if (!next(zs)) return false;
      }
      *dst++ = *zs.next_in++;
      --zs.avail_in;
    }
    return true;
  }
  bool bad() const { return bad_; }

 private:
  std::span<const uint8_t> d_;
  size_t at_;
  bool bad_ = false;
};

struct inflater {
  z_stream zs{};
  bool open = false;
  ~inflater() {
    if (open) inflateEnd(&zs);
  }
};

}  // namespace

std::optional<DirectPNG> ParseDirectPNG(std::span<const uint8_t> data) {
  if (data.size() < 8 || std::memcmp(data.data(), signature, 8) != 0) return std::nullopt;
  auto head = chunkAt(data, 8);
  if (!head || !isType(head->type, "IHDR") || head->length != 13 || !head->checksumMatches()) return std::nullopt;
  const uint8_t* h = head->body;
  DirectPNG png;
  const uint32_t w = be32(h), ht = be32(h + 4);
  if (w == 0 || ht == 0 || w > uint32_t(MaxDimension) || ht > uint32_t(MaxDimension)) return std::nullopt;
  png.Width = int(w);
  png.Height = int(ht);
  png.Source.BitDepth = h[8];
  png.Source.ColorType = h[9];
  const int ct = h[9];
  if (h[8] != 8 || (ct != 0 && ct != 2 && ct != 4 && ct != 6) || h[10] != 0 || h[11] != 0 || h[12] != 0) {
    return std::nullopt;
  }

  // The chunks libspng reads before the pixels, each at most once and with
  // the values it accepts; any other chunk is left to it.
  bool seenGamma = false, seenSRGB = false, seenDensity = false;
  size_t at = head->next;
  for (;;) {
    auto c = chunkAt(data, at);
    if (!c) return std::nullopt;
    const uint8_t* b = c->body;
    if (isType(c->type, "IDAT")) {
      png.FirstData = at;
      break;
    }
    if (!c->checksumMatches()) return std::nullopt;
    if (isType(c->type, "tRNS") && !png.Source.Transparency) {
      if (ct == 0 && c->length == 2 && be16(b) <= 255) {
        png.Transparent[0] = uint8_t(be16(b));
      } else if (ct == 2 && c->length == 6 && be16(b) <= 255 && be16(b + 2) <= 255 && be16(b + 4) <= 255) {
        png.Transparent[0] = uint8_t(be16(b));
        png.Transparent[1] = uint8_t(be16(b + 2));
        png.Transparent[2] = uint8_t(be16(b + 4));
      } else {
        return std::nullopt;
      }
      png.Source.Transparency = true;
    } else if (isType(c->type, "gAMA") && !seenGamma && c->length == 4 && be32(b) != 0 && be32(b) <= maxPNGNumber) {
      seenGamma = true;
    } else if (isType(c->type, "sRGB") && !seenSRGB && c->length == 1 && b[0] <= 3) {
      seenSRGB = true;
    } else if (isType(c->type, "pHYs") && !seenDensity && c->length == 9 && be32(b) <= maxPNGNumber &&
               be32(b + 4) <= maxPNGNumber && b[8] <= 1) {
      seenDensity = true;
    } else {
      return std::nullopt;
    }
    at = c->next;
  }

  // The pixel chunks in one run, then the end chunk or the end of the file;
  // what follows the end chunk is never read.
  while (at < data.size()) {
    auto c = chunkAt(data, at);
    if (!c) return std::nullopt;
    if (isType(c->type, "IDAT")) {
      at = c->next;
      continue;
    }
    if (!isType(c->type, "IEND") || c->length != 0 || !c->checksumMatches()) return std::nullopt;
    break;
  }
  return png;
}

bool DecodeDirectPNG(std::span<const uint8_t> data, const DirectPNG& png, uint8_t* out, bool premultiply) {
  const size_t w = size_t(png.Width), h = size_t(png.Height);
  const size_t bpp = size_t(bytesPerPixel(png.Source.ColorType));
  const size_t rowBytes = w * bpp, stride = rowBytes + 1, outRow = w * 4;
  const bool inPlace = bpp == 4;
  const size_t rowsInWindow = std::max<size_t>(1, windowBytes / stride);
  const size_t window = rowsInWindow * stride;

  // The window, then a row of zeros (above the first), then for the other
  // models two rows of samples, the current and the one above.
  const size_t scratch = window + rowBytes * (inPlace ? 1 : 3);
  std::unique_ptr<uint8_t[]> buf(new (std::nothrow) uint8_t[scratch]);
  if (!buf) return false;
  uint8_t* const win = buf.get();
  uint8_t* const zeros = win + window;
  std::memset(zeros, 0, rowBytes);
  uint8_t* samples[2] = {zeros + rowBytes, zeros + 2 * rowBytes};

  // zlib's own Adler-32 is a byte at a time, a large part of the decode:
  // the stream is inflated raw and its header and checksum handled here.
  // Only the 32 KiB window that encoders write is taken, with no preset
  // dictionary; zlib judges distances by it alone then.
  pixelChunks chunks(data, png.FirstData);
  inflater z;
  uint8_t header[2];
  if (!chunks.take(z.zs, header, 2)) return false;
  if (header[0] != 0x78 || (header[0] << 8 | header[1]) % 31 != 0 || (header[1] & 0x20) != 0) return false;
  if (inflateInit2(&z.zs, -15) != Z_OK) return false;
  z.open = true;
  uint32_t adler = 1;

  size_t row = 0, filled = 0, pending = 0;
  bool ended = false;
  while (row < h) {
    if (ended) return false;  // the stream stopped short of the last row
    if (z.zs.avail_in == 0 && !chunks.next(z.zs)) return false;
    z.zs.next_out = win + filled;
    z.zs.avail_out = uInt(window - filled);
    const int rc = inflate(&z.zs, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) {
      ended = true;
    } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
      return false;
    }
    const size_t before = filled;
    filled = window - z.zs.avail_out;
    adler = adler32(adler, win + before, filled - before);
    size_t used = 0;
    for (; filled - used >= stride; used += stride, ++row) {
      if (row == h) return false;  // more data than the picture holds
      const uint8_t* raw = win + used;
      if (raw[0] > 4) return false;
      uint8_t* dst = out + row * outRow;
      if (inPlace) {
        const uint8_t* above = row == 0 ? zeros : dst - outRow;
#if defined(__SSE2__)
        const uint8_t* next = raw + stride;
        if (raw[0] == 4 && filled - used >= 2 * stride && row + 1 < h && next[0] == 4) {
          unfilterPaethPair(dst, dst + outRow, raw + 1, next + 1, above, rowBytes);
          used += stride;
          ++row;
        } else
#endif
        {
          unfilter(raw[0], dst, raw + 1, above, rowBytes, bpp);
        }
        // A row is premultiplied once the next no longer needs it.
        if (premultiply) {
          premultiplyPixels(out + pending * outRow, (row - pending) * w);
          pending = row;
        }
      } else {
        uint8_t* cur = samples[row & 1];
        unfilter(raw[0], cur, raw + 1, row == 0 ? zeros : samples[(row + 1) & 1], rowBytes, bpp);
        widen(png, cur, dst, w, premultiply);
      }
    }
    if (used > 0 && used < filled) std::memmove(win, win + used, filled - used);
    filled -= used;
  }
  if (filled > 0) return false;
  if (inPlace && premultiply) premultiplyPixels(out + pending * outRow, (h - pending) * w);

  // After the last row only the end of the stream and its checksum may come.
  uint8_t extra;
  while (!ended) {
    if (z.zs.avail_in == 0 && !chunks.next(z.zs)) return false;
    z.zs.next_out = &extra;
    z.zs.avail_out = 1;
    const int rc = inflate(&z.zs, Z_NO_FLUSH);
    if (z.zs.avail_out == 0) return false;
    if (rc == Z_STREAM_END) {
      ended = true;
    } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
      return false;
    }
  }
  uint8_t sum[4];
  if (!chunks.take(z.zs, sum, 4) || be32(sum) != adler) return false;
  // Nothing after the stream, in its last chunk or in empty ones after it.
  if (z.zs.avail_in != 0) return false;
  while (chunks.next(z.zs)) {
    if (z.zs.avail_in != 0) return false;
  }
  return !chunks.bad();
}

}  // namespace imaging
