#include "native/maps/scramble.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/base/hex.h"
#include "testkit/map_writer.h"

namespace {

TEST(DecryptTest, ReversesTheScrambling) {
  const std::string text = "HhGbEd_RabaaaaaaaaaA";
  struct Case {
    std::string key;
    bool escapeAll;
  };
  // Keys of one byte, with sums that start the XOR at every offset class,
  // with bytes that need percent-encoding, and longer than the text.
  for (const Case& c : std::vector<Case>{
           {"k", false},
           {"k", true},
           {"a secret/key%+", false},
           {"\x01\x02\x03", true},
           {std::string(64, 'z') + "!", false},
       }) {
    auto plain = maps::decrypt(testkit::ScrambleCells(text, c.key, c.escapeAll), testkit::MapKeyText(c.key));
    ASSERT_TRUE(plain) << c.key << ": " << plain.error().Message();
    EXPECT_EQ(*plain, text) << c.key;
  }
}

TEST(DecryptTest, StartOffsetComesFromTheKeySum) {
  // Key "ab": sum 195, 195 % 16 = 3, start 6 = 0 mod 2, so byte 0 XORs 'a'.
  std::string scrambled = base::HexEncode(std::string{char('H' ^ 'a'), char('h' ^ 'b')});
  EXPECT_EQ(maps::decrypt(scrambled, base::HexEncode(std::string("ab"))).value(), "Hh");
  // Key "abc": sum 294, 294 % 16 = 6, start 12 = 0 mod 3.
  scrambled = base::HexEncode(std::string{char('x' ^ 'a'), char('y' ^ 'b'), char('z' ^ 'c')});
  EXPECT_EQ(maps::decrypt(scrambled, base::HexEncode(std::string("abc"))).value(), "xyz");
  // Key "b": any start is byte 0 of a one-byte key.
  EXPECT_EQ(maps::decrypt(base::HexEncode(std::string(1, char('q' ^ 'b'))), "62").value(), "q");
}

TEST(DecryptTest, BadKeysAndData) {
  const std::string good = testkit::MapKeyText("key");
  struct Case {
    std::string scrambled, key, err;
  };
  for (const Case& c : std::vector<Case>{
           {"00", "", "invalid map key"},  // no key bytes
           {"00", base::HexEncode(std::string("%")), "invalid map key"},
           {"00", base::HexEncode(std::string("%4")), "invalid map key"},
           {"00", "6", ""},   // odd hexadecimal key
           {"00", "zz", ""},  // not hexadecimal
           {"0", good, ""},   // odd data
           {"0g", good, ""},
       }) {
    auto r = maps::decrypt(c.scrambled, c.key);
    ASSERT_FALSE(r) << c.scrambled << " / " << c.key;
    if (!c.err.empty()) {
      EXPECT_EQ(r.error().Message(), c.err);
    }
  }
  // Percent-decoding the result fails with the decoder's own error.
  // Key "key": sum 329, 329 % 16 = 9, start 18 = 0 mod 3.
  std::string text = "%zz";
  for (size_t i = 0; i < text.size(); ++i) text[i] = char(text[i] ^ "key"[i % 3]);
  auto r = maps::decrypt(base::HexEncode(text), good);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().Message().find("%zz"), std::string::npos) << r.error().Message();
}

}  // namespace
