/*
 * Runs the deflate and inflate wrappers against each other on generated data, then on streams that
 * are cut, altered or built by hand. The damage is done at known byte positions of the zlib and
 * gzip framing, so each case can name the exact error text it expects. For zlib streams the tests
 * also compare the output kept after an error with the start of the original, while Gunzip is
 * expected to return the error alone. Caps are often set to the exact output size, which drives
 * the probing path of the inflate loop.
 */
#include "internal/imaging/zlib.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include "internal/imaging/decode_failures_test.h"

namespace imaging {
namespace {

// The same n gives the same bytes on each run, because the generator starts from a fixed seed and
// relies on 32-bit wraparound. Bytes 0 to 999 cycle through 'a' to 'm', bytes 1000 to 1999 are
// noise, and so on.
std::string sample(size_t n) {
  std::string s;
  s.reserve(n);
  uint32_t x = 7;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    // Half text-like runs, half noise, so both literals and matches occur.
    s += (i / 1000) % 2 ? char(x >> 24) : char('a' + (i % 13));
  }
  return s;
}

TEST(Zlib, RoundTrips) {
  // 300000 bytes outgrow the 64 KiB first chunk, so the output buffer has to grow several times; 0
  // covers a stream without any payload.
  for (size_t n : {size_t(0), size_t(1), size_t(1000), size_t(300000)}) {
    std::string in = sample(n);
    for (int level : {0, 1, 6, 9}) {
      std::string z = DeflateZlib(in, level);
      Inflated out = InflateZlib(z, n + 10);
      EXPECT_FALSE(out.err) << n << " level " << level << ": " << out.err.Message();
      EXPECT_EQ(out.data, in) << n << " level " << level;
    }
  }
}

TEST(Zlib, OutputCap) {
  std::string in = sample(200000);
  std::string z = DeflateZlib(in);
  struct {
    size_t cap;
    bool fails;
  } cases[] = {{in.size(), false}, {in.size() + 1, false}, {in.size() - 1, true}, {1, true}, {0, true}};
  for (const auto& c : cases) {
    Inflated out = InflateZlib(z, c.cap);
    if (!c.fails) {
      EXPECT_FALSE(out.err) << c.cap;
      EXPECT_EQ(out.data, in);
      continue;
    }
    ASSERT_TRUE(out.err) << c.cap;
    EXPECT_EQ(out.err.Message(), "zlib: output larger than " + std::to_string(c.cap) + " bytes");
    EXPECT_EQ(out.data, in.substr(0, c.cap));
  }
}

TEST(Zlib, DamagedStreamsKeepWhatWasProduced) {
  std::string in = sample(100000);
  std::string z = DeflateZlib(in);
  std::string badSum = z;
  // A zlib stream ends with its four Adler-32 bytes, so this flip is noticed after all the data
  // has been produced.
  badSum.back() ^= 1;
  std::string badHeader = z;
  badHeader[1] ^= 1;                              // header check bits no longer divide by 31
  std::string badBlock = "\x78\x9c\xff\xff\xff";  // reserved block type 3

  struct {
    const char* name;
    std::string data;
    std::string err;
    // A range, since how far inflate gets in a stream cut halfway depends on how zlib laid out its
    // blocks. The prefix check below covers the content.
    size_t minKept, maxKept;
  } cases[] = {
      {"empty", "", "unexpected EOF", 0, 0},
      {"header only", z.substr(0, 2), "unexpected EOF", 0, 0},
      {"cut in the middle", z.substr(0, z.size() / 2), "unexpected EOF", 1, in.size() - 1},
      {"cut in the checksum", z.substr(0, z.size() - 2), "unexpected EOF", in.size(), in.size()},
      {"bad checksum", badSum, "zlib: invalid checksum", in.size(), in.size()},
      {"bad header", badHeader, "zlib: invalid header", 0, 0},
      {"bad block type", badBlock, "zlib: invalid block type", 0, 0},
  };
  for (const auto& c : cases) {
    Inflated out = InflateZlib(c.data, in.size() * 2);
    ASSERT_TRUE(out.err) << c.name;
    EXPECT_EQ(out.err.Message(), c.err) << c.name;
    EXPECT_GE(out.data.size(), c.minKept) << c.name;
    EXPECT_LE(out.data.size(), c.maxKept) << c.name;
    EXPECT_EQ(out.data, in.substr(0, out.data.size())) << c.name;
  }
}

// The final deflate block and checksum mark the end, so "junk" is never read as data; Gunzip
// refuses the same situation.
TEST(Zlib, BytesAfterTheStreamAreIgnored) {
  std::string z = DeflateZlib("hello") + "junk";
  Inflated out = InflateZlib(bytes(z), 100);
  EXPECT_FALSE(out.err);
  EXPECT_EQ(out.data, "hello");
}

TEST(Zlib, RawDeflate) {
  std::string in = sample(5000);
  std::string z = DeflateZlib(in);
  std::string raw = z.substr(2, z.size() - 6);  // without the 2-byte header and the Adler-32
  Inflated out = InflateRaw(bytes(raw), in.size());
  EXPECT_FALSE(out.err) << out.err.Message();
  EXPECT_EQ(out.data, in);

  // The temporary string lives until the end of this full expression, long enough for the call,
  // and the result owns its output.
  Inflated cut = InflateRaw(bytes(raw.substr(0, 100)), in.size());
  ASSERT_TRUE(cut.err);
  EXPECT_EQ(cut.err.Message(), "unexpected EOF");
  // A zlib header is not raw deflate data.
  EXPECT_TRUE(InflateRaw(bytes(z), in.size()).err);
}

// A gzip member written by hand, for the header fields the writer leaves out.
std::string gzipMember(std::string_view payload, std::string_view name, std::string_view extra) {
  std::string z = DeflateZlib(payload);
  std::string raw = z.substr(2, z.size() - 6);
  std::string out = "\x1f\x8b\x08";
  // Bit 3 announces a file name and bit 2 an extra field, so both together give a flag byte of 12.
  out += char((name.empty() ? 0 : 8) | (extra.empty() ? 0 : 4));
  out += std::string(6, '\0');  // mtime, xfl, os 0
  // Index 9 is the last of the ten fixed header bytes, the one for the operating system.
  out[9] = 3;
  // The extra field has to come before the name, the order in which a gzip reader expects them.
  // Its length takes two bytes, low byte first; the high one is fixed at zero, so extra must stay
  // under 256 bytes.
  if (!extra.empty()) {
    out += char(extra.size());
    out += char(0);
    out += extra;
  }
  if (!name.empty()) {
    out += name;
    out += '\0';
  }
  out += raw;
  uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(payload.data()), uInt(payload.size()));
  uint32_t len = uint32_t(payload.size());
  // The trailer is the CRC and then the length, each low byte first: the 7 bytes of "payload" give
  // 07 00 00 00.
  for (uint32_t v : {crc, len}) {
    for (int k = 0; k < 4; ++k) out += char(v >> (8 * k));
  }
  return out;
}

TEST(Gzip, RoundTripAndHeaderFields) {
  for (size_t n : {size_t(0), size_t(70000)}) {
    std::string in = sample(n);
    auto out = Gunzip(Gzip(in, 1), n);
    ASSERT_TRUE(out) << out.error().Message();
    EXPECT_EQ(*out, in);
  }
  auto named = Gunzip(gzipMember("payload", "name.txt", "xx"), 100);
  ASSERT_TRUE(named) << named.error().Message();
  EXPECT_EQ(*named, "payload");
}

TEST(Gzip, Malformed) {
  std::string in = sample(20000);
  std::string gz = Gzip(in);
  // Counted from the end, bytes 1 to 4 are the length and 5 to 8 the CRC, so flip(2) damages the
  // length and flip(6) the CRC.
  auto flip = [&](size_t fromEnd) {
    std::string s = gz;
    s[s.size() - fromEnd] ^= 0x40;
    return s;
  };
  std::string badMagic = gz;
  badMagic[0] = 0;
  std::string reservedFlag = gz;
  // Replaces the flag byte with one of the bits that gzip reserves, which zlib rejects as a header
  // error.
  reservedFlag[3] = char(0x20);

  struct {
    const char* name;
    std::string data;
    size_t cap;
    std::string err;
  } cases[] = {
      {"empty", "", 100, "unexpected EOF"},
      {"header cut", gz.substr(0, 5), 100, "unexpected EOF"},
      {"trailer cut", gz.substr(0, gz.size() - 1), in.size(), "unexpected EOF"},
      {"bad crc", flip(6), in.size(), "gzip: invalid checksum"},
      {"bad length", flip(2), in.size(), "gzip: invalid checksum"},
      {"bad magic", badMagic, in.size(), "gzip: invalid header"},
      {"reserved flag", reservedFlag, in.size(), "gzip: invalid header"},
      {"one trailing byte", gz + "x", in.size(), "gzip: trailing data"},
      {"a second member", gz + Gzip("more"), in.size() + 10, "gzip: trailing data"},
      {"larger than the cap", gz, in.size() - 1, "gzip: output larger than 19999 bytes"},
  };
  for (const auto& c : cases) {
    auto out = Gunzip(c.data, c.cap);
    ASSERT_FALSE(out) << c.name;
    EXPECT_EQ(out.error().Message(), c.err) << c.name;
  }
}

}  // namespace
}  // namespace imaging
