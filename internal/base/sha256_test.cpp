/*
 * Checks Sha256 against fixed digests, once with the whole input in one Update and once with it
 * cut into growing pieces, since the digest must not depend on where the input is cut.
 */
#include "internal/base/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "internal/base/hex.h"

namespace base {
namespace {

// Finishes h through Sum, so each Sha256 can go through here once.
std::string hexOf(Sha256& h) {
  const auto d = h.Sum();
  return HexEncode(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()));
}

std::span<const uint8_t> bytesOf(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// The published test vectors, whole and fed in uneven pieces.
TEST(Sha256, KnownDigests) {
  const struct {
    std::string input;
    const char* want;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    Sha256 whole;
    whole.Update(bytesOf(c.input));
    EXPECT_EQ(hexOf(whole), c.want) << c.input.size();

    Sha256 pieces;
    std::string_view rest = c.input;
    // Piece sizes run 1, 4, 13, 40 and so on; the 56-byte input is cut into 1, 4, 13 and 38. The
    // empty input skips the loop, so its digest comes without any Update.
    for (size_t n = 1; !rest.empty(); n = n * 3 + 1) {
      const size_t take = std::min(n, rest.size());
      pieces.Update(bytesOf(rest.substr(0, take)));
      rest.remove_prefix(take);
    }
    EXPECT_EQ(hexOf(pieces), c.want) << c.input.size() << " in pieces";
  }
}

}  // namespace
}  // namespace base
