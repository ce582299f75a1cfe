/*
 * Turns a stored bitmap tag body into an RGBA image. Bitmap::Image runs decode under a once flag,
 * and decode picks the path by tag code: tables joined to JPEG data, embedded picture bytes, a
 * picture with a separate alpha plane, or zlib-packed pixels. The image, its opacity and any error
 * are stored in mutable members that are only read once the flag is set.
 */
#include "native/swf/bitmap.h"

#include <algorithm>

#include "internal/base/format.h"
#include "internal/imaging/codec.h"
#include "internal/imaging/zlib.h"
#include "native/swf/limits.h"
#include "native/swf/reader.h"

namespace swf {
namespace {

constexpr uint8_t eoiSoi[4] = {0xFF, 0xD9, 0xFF, 0xD8};

bool startsWithEoiSoi(std::span<const uint8_t> d) { return d.size() >= 4 && std::equal(eoiSoi, eoiSoi + 4, d.begin()); }

std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// DefineBits: the movie's tables and the tag's data as one JPEG stream.
// Each part is a whole JPEG stream of its own (tables between start and end
// markers), so the end and start markers where they meet are dropped too:
// decoders stop at the first end-of-image marker.
std::vector<uint8_t> withTables(std::span<const uint8_t> tables, std::span<const uint8_t> data) {
  std::vector<uint8_t> joined = stripMarkers(tables);
  // A seam of 0 means no tables; the check below then leaves the image data as it is and forms no
  // iterator before begin.
  size_t seam = joined.size();
  std::vector<uint8_t> image = stripMarkers(data);
  joined.insert(joined.end(), image.begin(), image.end());
  if (seam >= 2 && joined.size() >= seam + 2 &&
      std::equal(eoiSoi, eoiSoi + 4, joined.begin() + std::ptrdiff_t(seam - 2))) {
    joined.erase(joined.begin() + std::ptrdiff_t(seam - 2), joined.begin() + std::ptrdiff_t(seam + 2));
  }
  return joined;
}

base::Result<imaging::Image> jpegWithAlpha(std::span<const uint8_t> data, bool deblocking) {
  reader r(data);
  // The offset is the byte length of the picture; the zlib stream of alpha values fills the rest
  // of the body.
  uint32_t alphaOffset = r.u32();
  if (deblocking) r.u16();
  std::span<const uint8_t> image = r.bytes(alphaOffset);
  if (r.failed()) return base::Fail(ErrTruncated());
  imaging::Inflated alpha = imaging::InflateZlib(data.subspan(r.offset()), maxBitmapBytes);
  std::span<const uint8_t> plane;
  // A stream that fails to inflate leaves the plane empty, and decodeImage then returns the
  // picture without alpha.
  if (alpha.err.ok()) plane = bytesOf(alpha.data);
  return decodeImage(stripMarkers(image), plane);
}

}  // namespace

std::vector<uint8_t> stripMarkers(std::span<const uint8_t> data) {
  while (startsWithEoiSoi(data)) data = data.subspan(4);
  std::vector<uint8_t> out(data.begin(), data.end());
  // One later pair is erased and further ones stay, since the search runs once.
  auto at = std::search(out.begin(), out.end(), eoiSoi, eoiSoi + 4);
  if (at != out.end()) out.erase(at, at + 4);
  return out;
}

base::Result<imaging::Image> decodeImage(std::span<const uint8_t> data, std::span<const uint8_t> alpha) {
  bool jpeg = data.size() >= 2 && data[0] == 0xFF && data[1] == 0xD8;
  TRY_ASSIGN(imaging::Image decoded, jpeg ? imaging::DecodeJPEG(data) : imaging::Decode(data));
  decoded = decoded.WithOrigin({0, 0});
  size_t pixels = size_t(decoded.Width()) * size_t(decoded.Height());
  // A plane shorter than the image is dropped whole, so alpha[i++] below stays in range.
  if (alpha.empty() || alpha.size() < pixels) return decoded;
  imaging::MutableImage m = imaging::MutableImage::From(decoded);
  size_t i = 0;
  for (int y = 0; y < m.Height(); ++y) {
    uint8_t* p = m.Row(y);
    for (int x = 0; x < m.Width(); ++x, p += 4) {
      uint8_t a = alpha[i++];
      // Colours are capped at alpha, as premultiplied pixels require: 200, 100, 50 with alpha 80
      // becomes 80, 80, 50.
      p[0] = std::min(p[0], a);
      p[1] = std::min(p[1], a);
      p[2] = std::min(p[2], a);
      p[3] = a;
    }
  }
  return m.Freeze();
}

base::Result<imaging::Image> lossless(std::span<const uint8_t> body, bool alpha) {
  reader r(body);
  int format = r.u8();
  int w = r.u16();
  int h = r.u16();
  // The byte holds the entry count minus one, so 1 means two colours.
  size_t entries = format == 3 ? size_t(r.u8()) + 1 : 0;
  if (r.failed()) return base::Fail(ErrTruncated());
  size_t entrySize = alpha ? 4 : 3;
  size_t stride = 0;
  size_t table = 0;
  switch (format) {
    case 3:
      // Rows are padded to four bytes: a width of 3 takes 4 here and 8 in format 4.
      stride = (size_t(w) + 3) & ~size_t(3);
      table = entries * entrySize;
      break;
    case 4: stride = (2 * size_t(w) + 3) & ~size_t(3); break;
    case 5: stride = 4 * size_t(w); break;
    default: return base::Failf("lossless format %d", format);
  }
  TRY(imaging::CheckSize(w, h));
  size_t needed = table + stride * size_t(h);
  if (needed > maxBitmapBytes) return base::Failf("lossless %dx%d: %w", w, h, ErrTooLarge());
  // Inflate no more than the pixels need, and check that it is all there
  // before the image is allocated.
  imaging::Inflated in = imaging::InflateZlib(body.subspan(r.offset()), needed + 1);
  // An error after some output is not final: the size test below decides, so a stream that gave
  // enough pixels is accepted.
  if (!in.err.ok() && in.data.empty()) return base::Fail(in.err);
  if (in.data.size() < needed) return base::Fail(ErrTruncated());
  if (w == 0 || h == 0) return imaging::Image();
  TRY_ASSIGN(imaging::MutableImage m, imaging::MutableImage::New(imaging::Rectangle::Rect(0, 0, w, h)));
  const uint8_t* src = reinterpret_cast<const uint8_t*>(in.data.data());
  for (int y = 0; y < h; ++y) {
    uint8_t* p = m.Row(y);
    const uint8_t* row = src + table + size_t(y) * stride;
    for (int x = 0; x < w; ++x, p += 4) {
      switch (format) {
        case 3: {
          size_t index = row[x];
          // This break leaves the inner switch, so a pixel whose index is past the table keeps the
          // value it had from New.
          if (index >= entries) break;
          const uint8_t* e = src + index * entrySize;
          p[0] = e[0];
          p[1] = e[1];
          p[2] = e[2];
          p[3] = alpha ? e[3] : 255;
          break;
        }
        case 4: {
          unsigned v = (unsigned(row[2 * x]) << 8) | row[2 * x + 1];
          // Five bits scale to eight by integer division: 31 gives 255 and 1 gives 8.
          p[0] = uint8_t(((v >> 10) & 31) * 255 / 31);
          p[1] = uint8_t(((v >> 5) & 31) * 255 / 31);
          p[2] = uint8_t((v & 31) * 255 / 31);
          p[3] = 255;
          break;
        }
        default: {
          const uint8_t* q = row + 4 * size_t(x);
          p[0] = q[1];
          p[1] = q[2];
          p[2] = q[3];
          p[3] = alpha ? q[0] : 255;
          break;
        }
      }
    }
  }
  return m.Freeze();
}

base::Result<imaging::Image> Bitmap::decode() const {
  switch (code) {
    case 6: return decodeImage(withTables(movie->tables, data), {});
    case 21: return decodeImage(stripMarkers(data), {});
    case 35:
    case 90: return jpegWithAlpha(data, code == 90);
    case 20:
    case 36: return lossless(data, code == 36);
    default: return base::Failf("unsupported tag %d", code);
  }
}

base::Result<imaging::Image> Bitmap::Image() const {
  // A failed decode also completes the flag, so it is not tried again.
  std::call_once(once, [this] {
    base::Result<imaging::Image> r = decode();
    if (r) {
      img = std::move(*r);
      // Starts true and is cleared by an alpha other than 255; an image without pixels counts as
      // opaque.
      opaque = true;
      for (int y = 0; y < img.Height() && opaque; ++y) {
        const uint8_t* row = img.Data() + size_t(y) * size_t(img.Stride());
        for (int x = 0; x < img.Width(); ++x) opaque &= row[size_t(x) * 4 + 3] == 255;
      }
    } else {
      err = base::Errorf("bitmap %d: %w", ID, r.error());
    }
  });
  if (err) return base::Fail(err);
  return img;
}

bool Bitmap::Opaque() const {
  // Image must run first, because it sets opaque.
  if (!Image()) return false;
  return opaque;
}

}  // namespace swf
