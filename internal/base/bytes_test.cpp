#include "internal/base/bytes.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(Bytes, AppendKeepsWhatIsThereAndAddsInByteOrder) {
  std::string out = "x";
  AppendLE16(out, 0xBEEF);
  AppendLE32(out, 0x04034B50);
  AppendBE32(out, 0x0000000D);
  EXPECT_EQ(out, std::string("x\xEF\xBE"
                             "PK\x03\x04"
                             "\x00\x00\x00\x0D",
                             11));
}

TEST(Bytes, StoreOverwritesInPlace) {
  std::string buf(8, '.');
  StoreLE16(buf, 0, 0x0102);
  StoreLE32(buf, 4, 0xA0000003);
  EXPECT_EQ(buf, std::string("\x02\x01..\x03\x00\x00\xA0", 8));
}

}  // namespace
}  // namespace base
