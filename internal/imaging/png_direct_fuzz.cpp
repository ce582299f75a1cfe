// libFuzzer target holding DecodePNG, and so the direct decoder, to the
// libspng decode: the same pixels, or the same error. The first byte picks
// how the rest becomes a file: as it stands; with every chunk checksum
// mended, so that changes reach past the checksums; or as a small picture
// put together here from a header, flags and its raw rows (filter bytes
// included), deflated, so that changes reach the pixel stream.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "internal/imaging/png_direct.h"
#include "internal/imaging/zlib.h"
#include "testkit/fuzz_coverage.h"

namespace {

std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

uint32_t crc(const std::string& s, size_t at, size_t n) {
  return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(s.data() + at), uInt(n)));
}

std::string chunk(const std::string& type, const std::string& body) {
  std::string tb = type + body;
  return be32(uint32_t(body.size())) + tb + be32(crc(tb, 0, tb.size()));
}

void mendChecksums(std::string& f) {
  for (size_t at = 8; at + 12 <= f.size();) {
    const size_t len = size_t(uint8_t(f[at])) << 24 | size_t(uint8_t(f[at + 1])) << 16 |
                       size_t(uint8_t(f[at + 2])) << 8 | uint8_t(f[at + 3]);
    if (len > f.size() - at - 12) return;
    f.replace(at + 8 + len, 4, be32(crc(f, at + 4, len + 4)));
    at += 12 + len;
  }
}

std::string composed(const uint8_t* d, size_t n) {
  if (n < 4) return {};
  const uint32_t w = 1 + d[0] % 24, h = 1 + d[1] % 8;
  const int types[] = {6, 4, 2, 0, 3, 6, 2, 0};
  const int type = types[d[2] & 7];
  const uint8_t flags = d[3];
  std::string body = be32(w) + be32(h) + std::string{char(flags & 0x80 ? 16 : 8), char(type), 0, 0, 0};
  std::string file = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", body);
  if (flags & 1) file += chunk("tRNS", type == 0 ? std::string("\0\x09", 2) : std::string("\0\x09\0\0\0\x09", 6));
  if (flags & 2) file += chunk("gAMA", be32(45455));
  const std::string raw(reinterpret_cast<const char*>(d + 4), n - 4);
  const std::string stream = imaging::DeflateZlib(raw, flags & 4 ? 0 : 6);
  const size_t piece = flags & 8 ? 1 + (flags >> 4) : stream.size() + 1;
  for (size_t at = 0; at < stream.size(); at += piece) file += chunk("IDAT", stream.substr(at, piece));
  return file + chunk("IEND", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string file;
  switch (data[0] % 3) {
    case 0: file.assign(reinterpret_cast<const char*>(data + 1), size - 1); break;
    case 1:
      file.assign(reinterpret_cast<const char*>(data + 1), size - 1);
      mendChecksums(file);
      break;
    default: file = composed(data + 1, size - 1); break;
  }
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  const auto got = imaging::DecodePNG(bytes);
  const auto want = imaging::DecodePNGWithLibspng(bytes);
  if (bool(got) != bool(want)) std::abort();
  if (!got) {
    if (got.error().Message() != want.error().Message()) std::abort();
    return 0;
  }
  if (got->Pixels() != want->Pixels()) std::abort();
  // The straight decode is the same one without the premultiplying.
  if (auto png = imaging::ParseDirectPNG(bytes)) {
    std::vector<uint8_t> straight(size_t(png->Width) * size_t(png->Height) * 4);
    if (imaging::DecodeDirectPNG(bytes, *png, straight.data(), false)) {
      imaging::PremultiplyRow(straight.data(), straight.size() / 4);
      if (straight != got->Pixels()) std::abort();
    }
  }
  return 0;
}
