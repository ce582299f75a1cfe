// The map movie walker: the file header, the tag walk to the first DoAction
// and the few action forms that assign the map's variables.
#include "native/maps/movie.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "internal/base/format.h"
#include "internal/base/line_reader.h"
#include "internal/base/path.h"
#include "internal/base/system.h"
#include "internal/imaging/zlib.h"

namespace maps {

namespace {

namespace fs = std::filesystem;

// Action codes from 0x80 up are followed by a 16-bit payload length; set-variable, below that,
// stands alone.
constexpr uint8_t actionConstantPool = 0x88;
constexpr uint8_t actionPush = 0x96;
constexpr uint8_t actionSetVariable = 0x1D;
constexpr uint8_t pushInt = 7;
constexpr uint8_t pushPool = 8;
constexpr int tagDoAction = 12;

base::Error unexpectedEOF() { return base::Error::New("unexpected EOF", base::ErrorKind::EndOfFile); }

// Little-endian and without a bounds check: the caller must know that both bytes lie inside b.
uint16_t u16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
uint32_t u32(std::span<const uint8_t> b, size_t at) {
  // Each byte is widened to unsigned before the shift, so a top byte of 0x80 or more never reaches
  // the sign bit of an int.
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

base::Error fileError(std::string_view op, const fs::path& path, int err) {
  std::string reason = std::strerror(err);
  if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') reason[0] = char(reason[0] - 'A' + 'a');
  return base::Error::New(base::Sprintf("%s %s: %s", op, base::PathToUTF8(path), reason),
                          err == ENOENT ? base::ErrorKind::NotFound : base::ErrorKind::Other);
}

// Up to limit bytes from the file's current position.
base::Result<std::string> readUpTo(std::FILE* f, size_t limit, const fs::path& path) {
  std::string out;
  char buf[64 << 10];
  // Reaching the limit is not an error: the text is simply cut there, and the caller has to
  // notice.
  while (out.size() < limit) {
    size_t n = std::fread(buf, 1, std::min(sizeof buf, limit - out.size()), f);
    out.append(buf, n);
    if (n == 0) {
      // A read of zero bytes means the end or a failure, and only ferror tells them apart.
      if (std::ferror(f)) return base::Fail(fileError("read", path, errno));
      break;
    }
  }
  return out;
}

// The movie body after the 8-byte header, at most MaxMovieBody bytes.
base::Result<std::string> readBody(std::FILE* f, std::string_view signature, const fs::path& path) {
  if (signature == "FWS") return readUpTo(f, MaxMovieBody, path);
  if (signature != "CWS") return base::Fail("unknown SWF signature");
  // A compressed body of at most MaxMovieBody bytes never takes much more
  // room than that; the slack covers deflate's worst case.
  TRY_ASSIGN(std::string packed, readUpTo(f, MaxMovieBody + MaxMovieBody / 8 + 4096, path));
  imaging::Inflated body = imaging::InflateZlib(packed, MaxMovieBody);
  // Output beyond the cap is no read error: the body is cut there and the
  // length check refuses it.
  if (body.err && body.data.size() < MaxMovieBody) return base::Fail(body.err);
  return std::move(body.data);
}

// One push of the form "pool name, value" followed by a set-variable.
void assign(std::span<const uint8_t> p, const std::vector<std::string>& pool, movieData& out) {
  // The payload is a type, a pool index, a second type and the value. An int value takes four
  // bytes, which makes 7 in all. Forms not handled here leave the variable as it was.
  if (p.size() < 4 || p[0] != pushPool || p[1] >= pool.size()) return;
  const std::string& name = pool[p[1]];
  if (p[2] == pushPool && name == "mapData") {
    if (p[3] < pool.size()) out.cells = pool[p[3]];
    return;
  }
  if (p[2] != pushInt || p.size() != 7) return;
  uint32_t v = u32(p, 3);
  if (name == "id") {
    out.map.ID = int64_t(v);
  } else if (name == "width") {
    // A value above the int range turns negative, as 0xFFFFFFFD becomes -3, and decode later
    // refuses such a width or height.
    out.map.Width = int(v);
  } else if (name == "height") {
    out.map.Height = int(v);
  } else if (name == "backgroundNum") {
    out.map.Background = int(v);
  }
}

}  // namespace

// Walks the actions in order, remembering the latest constant pool and applying a push only when a
// set-variable directly follows it. A later assignment to the same name wins. A zero code or the
// end of the bytes stops the walk.
base::Result<movieData> assignments(std::span<const uint8_t> a) {
  movieData out;
  std::vector<std::string> pool;
  size_t pos = 0;
  while (pos < a.size() && a[pos] != 0) {
    uint8_t code = a[pos++];
    if (code < 0x80) continue;
    if (a.size() - pos < 2) return base::Fail(unexpectedEOF());
    size_t length = u16(a, pos);
    pos += 2;
    if (a.size() - pos < length) return base::Fail(unexpectedEOF());
    std::span<const uint8_t> payload = a.subspan(pos, length);
    pos += length;
    if (code == actionConstantPool) {
      if (payload.size() < 2) return base::Fail(unexpectedEOF());
      size_t count = u16(payload, 0);
      std::string_view rest(reinterpret_cast<const char*>(payload.data()) + 2, payload.size() - 2);
      std::vector<std::string> pieces;
      for (;;) {
        size_t zero = rest.find('\0');
        if (zero == std::string_view::npos) {
          pieces.emplace_back(rest);
          break;
        }
        pieces.emplace_back(rest.substr(0, zero));
        rest.remove_prefix(zero + 1);
      }
      // Each string ends in a zero byte, so the split leaves one extra piece: a count of 2 with id
      // and width gives those two and an empty tail, three pieces. The tail is then dropped.
      if (pieces.size() != count + 1) return base::Fail("malformed map constant pool");
      pieces.pop_back();
      pool = std::move(pieces);
    } else if (code == actionPush && pos < a.size() && a[pos] == actionSetVariable) {
      assign(payload, pool, out);
    }
  }
  if (out.cells.empty()) return base::Fail("missing mapData");
  return out;
}

base::Result<movieData> readMovie(const fs::path& path) {
  base::FilePtr f(base::sys::OpenFile(path, "rb"));
  if (!f) return base::Fail(fileError("open", path, errno));
  TRY_ASSIGN(std::string header, readUpTo(f.get(), 8, path));
  if (header.empty()) return base::Fail(base::Error::New("EOF", base::ErrorKind::EndOfFile));
  if (header.size() < 8) return base::Fail(unexpectedEOF());
  TRY_ASSIGN(std::string bodyText, readBody(f.get(), std::string_view(header).substr(0, 3), path));
  std::span<const uint8_t> body(reinterpret_cast<const uint8_t*>(bodyText.data()), bodyText.size());
  std::span<const uint8_t> head(reinterpret_cast<const uint8_t*>(header.data()), header.size());
  // The stored length covers the 8 header bytes and the unpacked body, so a truncated body fails
  // here. The minimum size also makes body[0] readable below.
  if (body.size() <= 4 || u32(head, 4) != body.size() + 8) return base::Fail("invalid SWF length");

  // Skips the frame rectangle, a 5-bit width n and four n-bit numbers rounded up to whole bytes,
  // then 4 bytes of frame rate and count. With n = 15 that is 65 bits, (60 + 12) / 8 = 9 bytes,
  // and the tags start at 13.
  size_t pos = size_t(4 * (body[0] >> 3) + 12) / 8 + 4;
  // pos may start beyond a short body; testing that first keeps the subtraction from wrapping.
  while (pos < body.size() && body.size() - pos >= 2) {
    uint16_t tagHeader = u16(body, pos);
    pos += 2;
    // The low 6 bits hold the length and the rest the code: 773 is 12 * 64 + 5, code 12 with 5
    // bytes. A length of 63 announces a 32-bit one instead.
    int code = tagHeader / 64;
    size_t length = tagHeader % 64;
    if (length == 63) {
      if (body.size() - pos < 4) return base::Fail(unexpectedEOF());
      length = u32(body, pos);
      pos += 4;
    }
    if (body.size() - pos < length) return base::Fail(unexpectedEOF());
    // The first action tag decides the result, even when its actions fail; later tags are not
    // read.
    if (code == tagDoAction) return assignments(body.subspan(pos, length));
    pos += length;
  }
  return base::Fail("missing map actions");
}

}  // namespace maps
