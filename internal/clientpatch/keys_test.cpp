/*
 * Checks how the text form of the release keys is parsed and which key sets count as valid. The
 * parsing tests encode freshly generated keys and compare the raw bytes or the exact error text,
 * while the validity test builds raw strings directly, so that count, length and equality are
 * tested apart from base64.
 */
#include "internal/clientpatch/keys.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit/release_publisher.h"

namespace clientpatch {
namespace {

// Giving b before a shows that the parsed keys keep the order of the text and are not sorted.
TEST(ParsePublicKeysTest, AcceptsOneOrTwoDistinctKeys) {
  testkit::ReleaseKey a = testkit::ReleaseKey::Generate();
  testkit::ReleaseKey b = testkit::ReleaseKey::Generate();

  auto one = ParsePublicKeys(a.PublicBase64());
  ASSERT_TRUE(one) << one.error().Message();
  EXPECT_EQ(one->Keys, std::vector<std::string>{a.publicKey});

  auto two = ParsePublicKeys(b.PublicBase64() + "," + a.PublicBase64());
  ASSERT_TRUE(two) << two.error().Message();
  EXPECT_EQ(two->Keys, (std::vector<std::string>{b.publicKey, a.publicKey}));
}

// With "a,b," the third part is empty and fails as a key; with "a,b,a" all three parts decode, so
// the count is what fails.
TEST(ParsePublicKeysTest, Rejects) {
  const std::string a = testkit::ReleaseKey::Generate().PublicBase64();
  const std::string b = testkit::ReleaseKey::Generate().PublicBase64();
  ASSERT_EQ(a.size(), 44u);
  // The 43rd character of a 32-byte key carries two spare bits, zero in the
  // one true encoding.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // The last two bits of that character are zero, so its index is a multiple of 4 and the flip
  // sets a spare bit: 'E' (4) becomes 'F' (5).
  std::string spareBits = a;
  spareBits[42] = alphabet[alphabet.find(a[42]) ^ 1];
  const std::string key31 = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA==";  // 31 bytes

  const struct {
    std::string text;
    std::string want;
  } cases[] = {
      {"", "invalid Ed25519 public key"},
      {a + ",", "invalid Ed25519 public key"},
      {"," + a, "invalid Ed25519 public key"},
      {" " + a, "invalid Ed25519 public key"},
      {a + " ", "invalid Ed25519 public key"},
      {a + "\n", "invalid Ed25519 public key"},
      {a.substr(0, 43), "invalid Ed25519 public key"},
      {a.substr(0, 20) + "\n" + a.substr(20), "invalid Ed25519 public key"},
      {key31, "invalid Ed25519 public key"},
      {a.substr(0, 10) + "-" + a.substr(11), "invalid Ed25519 public key"},
      {a + "," + b + ",", "invalid Ed25519 public key"},
      {a + "," + b + "," + a, "expected one or two distinct public keys"},
      {a + "," + a, "expected one or two distinct public keys"},
      {spareBits, "invalid Ed25519 public key"},
  };
  for (const auto& c : cases) {
    auto got = ParsePublicKeys(c.text);
    ASSERT_FALSE(got) << '"' << c.text << '"';
    EXPECT_EQ(got.error().Message(), c.want) << '"' << c.text << '"';
  }
}

// The two-key case with a 33-byte second key shows that each key's length is checked, not just the
// first.
TEST(PublicKeysTest, Valid) {
  const std::string k1(32, '\x01');
  const std::string k2(32, '\x02');
  const struct {
    std::vector<std::string> keys;
    bool valid;
  } cases[] = {
      {{}, false},
      {{k1}, true},
      {{k1, k2}, true},
      {{k1, k1}, false},
      {{k1, k2, std::string(32, '\x03')}, false},
      {{std::string(31, '\x01')}, false},
      {{k1, std::string(33, '\x02')}, false},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(PublicKeys{cases[k].keys}.valid(), cases[k].valid) << "case " << k;
  }
}

}  // namespace
}  // namespace clientpatch
