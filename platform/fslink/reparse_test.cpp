/*
 * Checks the junction bytes field by field against sizes worked out from the path, then the inputs
 * that are refused and the exact length limit. The helpers read the buffer as little-endian 16-bit
 * units, whatever the byte order of the machine.
 */
#include "platform/fslink/reparse.h"

#include <gtest/gtest.h>

namespace fslink {
namespace {

// The cast to uint8_t keeps bytes from 0x80 up from sign-extending into the result.
uint32_t at16(const std::string& b, size_t off) { return uint8_t(b[off]) | uint8_t(b[off + 1]) << 8; }

std::u16string unitsAt(const std::string& b, size_t off, size_t count) {
  std::u16string s;
  for (size_t k = 0; k < count; ++k) s += char16_t(at16(b, off + 2 * k));
  return s;
}

TEST(MountPointReparseDataTest, Layout) {
  // Both spellings must give identical bytes, because the long prefix is dropped.
  for (std::u16string_view given : {u"C:\\art\\maps", u"\\\\?\\C:\\art\\maps"}) {
    auto got = MountPointReparseData(given);
    ASSERT_TRUE(got);
    const std::string& b = *got;
    const std::u16string path = u"C:\\art\\maps";
    const size_t L = 4 + path.size() + 1;
    ASSERT_EQ(b.size(), 4 * L + 8);
    EXPECT_EQ(at16(b, 0) | at16(b, 2) << 16, 0xA0000003u);
    EXPECT_EQ(at16(b, 4), 4 * L);
    EXPECT_EQ(at16(b, 6), 0u);
    EXPECT_EQ(at16(b, 8), 0u);
    EXPECT_EQ(at16(b, 10), 2 * L - 2);
    EXPECT_EQ(at16(b, 12), 2 * L);
    EXPECT_EQ(at16(b, 14), 2 * L - 10);
    EXPECT_EQ(unitsAt(b, 16, L), u"\\??\\" + path + u'\0');
    EXPECT_EQ(unitsAt(b, 16 + 2 * L, path.size() + 1), path + u'\0');
  }
}

TEST(MountPointReparseDataTest, Refusals) {
  const struct {
    std::u16string path;
    const char* err;
  } cases[] = {
      {u"\\\\server\\share\\art", "junction target must be on a local drive"},
      {u"\\\\?\\Volume{1234}\\art", "junction target must be on a local drive"},
      {u"", "junction target must be on a local drive"},
      {u"C:\\" + std::u16string(4087, u'a'), "The filename or extension is too long."},
  };
  // The volume path fails although V is a letter, as no colon follows it. The last path has 4,090
  // units and would need 16,388 bytes, 4 too many.
  for (const auto& c : cases) {
    auto got = MountPointReparseData(c.path);
    ASSERT_FALSE(got) << c.err;
    EXPECT_EQ(got.error().Message(), c.err);
  }
  // 4,089 units is the longest path that fits.
  auto longest = MountPointReparseData(u"C:\\" + std::u16string(4086, u'a'));
  ASSERT_TRUE(longest);
  EXPECT_EQ(longest->size(), maxReparseData);
}

}  // namespace
}  // namespace fslink
