/*
 * Feeds gzip members, whole, damaged or padded, through unpackChunk and compares the bytes, the
 * error message and the closing of the stream. The expected message depends on how far inflating
 * got: a failure before the output is full keeps its own error, while one after it, in the trailer
 * or beyond, becomes the oversized message. Most cases go through unpackInto, which owns the
 * destination buffer.
 */
#include "internal/clientpatch/unpack.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "internal/imaging/zlib.h"
#include "testkit/release_publisher.h"

namespace clientpatch {
namespace {

void putLE32(std::string& s, uint32_t v) {
  // Lowest byte first, as the gzip trailer wants it: 0x01020304 is appended as 04 03 02 01.
  for (int k = 0; k < 4; ++k) s.push_back(char(v >> (8 * k)));
}

// A gzip member with a file name of nameLen bytes in its header, so that
// the member can be made as long as wanted around a small content.
std::string memberWithName(const std::string& content, size_t nameLen) {
  std::string zlibForm = imaging::DeflateZlib(content, 0);
  // The explicit length keeps the zero bytes; without it the string would end after its first four
  // characters.
  std::string out = std::string("\x1f\x8b\x08\x08\0\0\0\0\0\xff", 10);
  out += std::string(nameLen, 'n');
  out.push_back('\0');
  out += zlibForm.substr(2, zlibForm.size() - 6);  // raw deflate, without zlib's header and Adler-32
  // The trailer covers the content before compression, CRC-32 first and then the length, so
  // neither depends on nameLen.
  putLE32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(content.data()), uInt(content.size()))));
  putLE32(out, uint32_t(content.size()));
  return out;
}

// size is the chunk length that must be filled exactly. out is assigned after a failure too, so
// its bytes mean something only when the result is good.
base::Result<> unpackInto(const std::string& member, size_t size, std::string* out = nullptr, size_t step = SIZE_MAX) {
  std::vector<uint8_t> dst(size);
  auto r = unpackChunk(std::make_unique<testkit::BytesReader>(member, step), dst);
  if (out) out->assign(dst.begin(), dst.end());
  return r;
}

TEST(UnpackChunkTest, InflatesExactlyTheChunk) {
  const std::string content = testkit::RandomContent(100000, 1);
  for (size_t step : {size_t(SIZE_MAX), size_t(1), size_t(4093)}) {
    std::string out;
    auto r = unpackInto(imaging::Gzip(content), content.size(), &out, step);
    ASSERT_TRUE(r) << r.error().Message();
    EXPECT_EQ(out, content);
  }
  // The largest chunk, stored without compression, still fits the limit.
  const std::string largest = testkit::RandomContent(262144, 1);
  // The limit is 262144 + 4096 = 266240 bytes, so 4096 remain for the header, the trailer and the
  // framing of the stored blocks.
  EXPECT_TRUE(unpackInto(imaging::Gzip(largest, 0), largest.size()));
}

TEST(UnpackChunkTest, Rejects) {
  const std::string content = testkit::RandomContent(20000, 1);
  const std::string good = imaging::Gzip(content);
  std::string badCRC = good;
  // The last 8 bytes are the CRC-32 and then the length. Flipping a bit there leaves the deflate
  // data intact, so the output fills before the check fails.
  badCRC[badCRC.size() - 8] ^= 1;
  std::string badLength = good;
  badLength[badLength.size() - 4] ^= 1;
  std::string badHeader = good;
  badHeader[1] = 'x';

  // size is 20000 in each case. "one byte less" ends its member at 19999 bytes, hence the EOF
  // message. In the case past the limit the header takes 10 + 262144 + 1 = 262155 bytes, which
  // leaves 4085 of the 266240 for the content, so the input ends inside it.
  const struct {
    const char* name;
    std::string member;
    size_t size;
    std::string want;
  } cases[] = {
      {"one byte more", imaging::Gzip(content + "!"), content.size(), "oversized chunk or invalid gzip checksum"},
      {"wrong CRC-32", badCRC, content.size(), "oversized chunk or invalid gzip checksum"},
      {"wrong length", badLength, content.size(), "oversized chunk or invalid gzip checksum"},
      {"data after the member", good + "x", content.size(), "oversized chunk or invalid gzip checksum"},
      {"a second member", good + imaging::Gzip(""), content.size(), "oversized chunk or invalid gzip checksum"},
      {"one byte less", imaging::Gzip(content.substr(1)), content.size(), "unexpected EOF"},
      {"cut short", good.substr(0, good.size() / 2), content.size(), "unexpected EOF"},
      {"trailer cut off", good.substr(0, good.size() - 8), content.size(), "oversized chunk or invalid gzip checksum"},
      {"empty stream", "", content.size(), "unexpected EOF"},
      {"not gzip", badHeader, content.size(), "gzip: invalid header"},
      {"zlib stream", imaging::DeflateZlib(content), content.size(), "gzip: invalid header"},
      // Past the compressed limit the inflater sees the end of its input.
      {"header beyond the limit", memberWithName(content, 262144), content.size(), "unexpected EOF"},
  };
  for (const auto& c : cases) {
    auto r = unpackInto(c.member, c.size);
    ASSERT_FALSE(r) << c.name;
    EXPECT_EQ(r.error().Message(), c.want) << c.name;
  }
  // The same builder with a short name must pass, which shows that the long one failed for its
  // length and not for its form.
  EXPECT_TRUE(unpackInto(memberWithName(content, 1000), content.size())) << "a named member within the limit";
}

TEST(UnpackChunkTest, ClosesTheStreamOnEveryOutcome) {
  const std::string content = testkit::RandomContent(1000, 1);
  // One member that unpacks and one that fails at its header, so both ways out of unpack are
  // followed by the close.
  for (const std::string& member : {imaging::Gzip(content), std::string("junk")}) {
    auto stream = std::make_unique<testkit::BytesReader>(member);
    // stream keeps ownership and the wrapper only borrows, because unpackChunk destroys the object
    // it is given and closed() is asked afterwards.
    testkit::BytesReader* seen = stream.get();
    std::vector<uint8_t> dst(content.size());
    // The stream is handed over; watch it through a kept-alive owner.
    struct keep : ReadCloser {
      explicit keep(testkit::BytesReader* r) : r(r) {}
      base::Result<size_t> Read(std::span<uint8_t> b) override { return r->Read(b); }
      base::Result<> Close() override { return r->Close(); }
      testkit::BytesReader* r;
    };
    (void)unpackChunk(std::make_unique<keep>(seen), dst);
    EXPECT_TRUE(seen->closed());
  }
}

}  // namespace
}  // namespace clientpatch
