// zlib, raw deflate and gzip streams over zlib. One inflate loop serves the
// three framings; it grows its output as the stream produces bytes (never
// to more than the caller's cap) and reports what it produced together with
// the error that stopped it.
#include "internal/imaging/zlib.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "internal/base/format.h"

namespace imaging {
namespace {

// These windowBits values also pick the framing: zlib takes 15 as its own header and Adler-32, a
// negative value as bare deflate, and 16 added as gzip. The window is 32 KiB in each case.
constexpr int zlibBits = 15;
constexpr int rawBits = -15;
constexpr int gzipBits = 15 + 16;
constexpr size_t firstChunk = 64 << 10;

const char* streamName(int windowBits) {
  if (windowBits == rawBits) return "flate";
  if (windowBits == gzipBits) return "gzip";
  return "zlib";
}

// Sorts zlib's failures by its message text, since Z_DATA_ERROR alone does not tell a bad header
// from a bad checksum. Other messages pass through behind the stream name, as in "zlib: invalid
// block type", and a null msg becomes "corrupt input".
base::Error streamError(int windowBits, const char* msg) {
  std::string_view m = msg ? msg : "";
  const char* name = streamName(windowBits);
  if (m == "incorrect header check" || m == "unknown compression method" || m == "invalid window size" ||
      m == "unknown header flags set" || m == "header crc mismatch") {
    return base::Errorf("%s: invalid header", name);
  }
  if (m == "incorrect data check" || m == "incorrect length check") return base::Errorf("%s: invalid checksum", name);
  return base::Errorf("%s: %s", name, m.empty() ? "corrupt input" : m);
}

struct inflateRun {
  Inflated out;
  // Input bytes left after the end of the stream.
  size_t unread = 0;
};

inflateRun inflateWith(int windowBits, std::span<const uint8_t> in, size_t maxOut) {
  inflateRun run;
  z_stream z{};
  if (inflateInit2(&z, windowBits) != Z_OK) {
    run.out.err = base::Errorf("%s: cannot start inflate", streamName(windowBits));
    return run;
  }
  const uint8_t* next = in.data();
  size_t left = in.size();
  std::string& out = run.out.data;
  size_t produced = 0;
  unsigned char probe = 0;  // one byte past the cap tells a longer stream from one that ends there
  for (;;) {
    // avail_in is a 32-bit count, so larger inputs are handed over in pieces of at most UINT_MAX
    // bytes.
    if (z.avail_in == 0 && left > 0) {
      z.next_in = const_cast<Bytef*>(next);
      z.avail_in = uInt(std::min<size_t>(left, UINT_MAX));
      next += z.avail_in;
      left -= z.avail_in;
    }
    bool probing = false;
    if (produced == out.size()) {
      if (out.size() >= maxOut) {
        probing = true;
      } else {
        // Doubles the buffer after a first step bounded by the input size: 100 input bytes give
        // 464, then 928, then 1856. The added 64 keeps the step above zero for empty input, which
        // would otherwise leave inflate without room.
        size_t grow = std::max(out.size(), std::min(firstChunk, in.size() * 4 + 64));
        out.resize(std::min(maxOut, out.size() + grow));
      }
    }
    // With the buffer full at the cap, the stream may still hold its end marker and checksum.
    // Inflating into the spare byte lets it finish, while a byte that does arrive proves the
    // output too long and never reaches the caller's data.
    if (probing) {
      z.next_out = &probe;
      z.avail_out = 1;
    } else {
      z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
      z.avail_out = uInt(std::min<size_t>(out.size() - produced, UINT_MAX));
    }
    uInt room = z.avail_out;
    int rc = inflate(&z, Z_NO_FLUSH);
    size_t got = room - z.avail_out;
    if (probing && got > 0) {
      run.out.err = base::Errorf("%s: output larger than %d bytes", streamName(windowBits), maxOut);
      break;
    }
    produced += got;
    if (rc == Z_STREAM_END) {
      // Counts both the rest of the current piece and the input not yet handed to zlib.
      run.unread = z.avail_in + left;
      break;
    }
    if (rc == Z_NEED_DICT) {
      run.out.err = base::Errorf("%s: preset dictionary not supported", streamName(windowBits));
      break;
    }
    if (rc == Z_DATA_ERROR) {
      run.out.err = streamError(windowBits, z.msg);
      break;
    }
    if (rc == Z_MEM_ERROR) {
      run.out.err = base::Errorf("%s: out of memory", streamName(windowBits));
      break;
    }
    // Exhausted input alone does not mean truncation: with the output full, inflate may still hold
    // bytes to deliver, so the loop goes round again. Unused room or Z_BUF_ERROR shows that it has
    // nothing more.
    if (z.avail_in == 0 && left == 0 && (rc == Z_BUF_ERROR || z.avail_out > 0)) {
      run.out.err = base::Error::New("unexpected EOF");
      break;
    }
  }
  inflateEnd(&z);
  // Cuts off the unfilled growth on success and failure alike, so partial output has its exact
  // length.
  out.resize(produced);
  return run;
}

std::span<const uint8_t> bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

std::string deflateWith(int windowBits, std::string_view in, int level) {
  z_stream z{};
  deflateInit2(&z, std::clamp(level, -1, 9), Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  std::string out;
  const char* next = in.data();
  size_t left = in.size();
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (z.avail_in == 0 && left > 0) {
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(next));
      z.avail_in = uInt(std::min<size_t>(left, UINT_MAX));
      next += z.avail_in;
      left -= z.avail_in;
    }
    size_t at = out.size();
    // Room for one pass, not a limit on the result: the loop repeats until Z_STREAM_END.
    size_t room = std::max<size_t>(deflateBound(&z, z.avail_in) + 64, firstChunk);
    out.resize(at + room);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + at);
    z.avail_out = uInt(std::min<size_t>(room, UINT_MAX));
    // Z_FINISH goes in with the last piece and on each later pass. Empty input starts with it and
    // still yields a complete stream.
    rc = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
    out.resize(at + (room - z.avail_out));
  }
  deflateEnd(&z);
  return out;
}

}  // namespace

// Drops the unread count, so bytes after the stream pass without an error.
Inflated InflateZlib(std::span<const uint8_t> in, size_t maxOut) { return inflateWith(zlibBits, in, maxOut).out; }

Inflated InflateZlib(std::string_view in, size_t maxOut) { return InflateZlib(bytes(in), maxOut); }

Inflated InflateRaw(std::span<const uint8_t> in, size_t maxOut) { return inflateWith(rawBits, in, maxOut).out; }

std::string DeflateZlib(std::string_view in, int level) { return deflateWith(zlibBits, in, level); }

// Partial output is discarded on error here. The inflate stops after the first member, so a second
// one counts as trailing data.
base::Result<std::string> Gunzip(std::string_view in, size_t maxOut) {
  inflateRun run = inflateWith(gzipBits, bytes(in), maxOut);
  if (run.out.err) return base::Fail(run.out.err);
  if (run.unread > 0) return base::Fail("gzip: trailing data");
  return std::move(run.out.data);
}

std::string Gzip(std::string_view in, int level) { return deflateWith(gzipBits, in, level); }

}  // namespace imaging
