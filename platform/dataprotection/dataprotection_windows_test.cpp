// The sealed value is the system's own: it opens with CryptUnprotectData
// and no entropy, and a value sealed with entropy does not open. (wine does
// not bind the value to the user, so another user's value is not tried.)
#include <windows.h>
#include <dpapi.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/dataprotection/dataprotection.h"

namespace dataprotection {
namespace {

DATA_BLOB blob(const std::string& s) {
  return DATA_BLOB{DWORD(s.size()), reinterpret_cast<BYTE*>(const_cast<char*>(s.data()))};
}

std::string take(DATA_BLOB& b) {
  std::string out(reinterpret_cast<const char*>(b.pbData), b.cbData);
  LocalFree(b.pbData);
  return out;
}

TEST(DataProtectionWindows, TheSystemOpensItWithoutEntropy) {
  auto sealed = Protect("hunter2");
  ASSERT_TRUE(sealed) << sealed.error().Message();
  DATA_BLOB in = blob(*sealed), out{};
  ASSERT_TRUE(CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out));
  EXPECT_EQ(take(out), "hunter2");
  // Opening it with entropy it was not sealed with fails.
  std::string pepper = "pepper";
  DATA_BLOB entropy = blob(pepper);
  EXPECT_FALSE(CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out));
}

TEST(DataProtectionWindows, AValueSealedWithEntropyIsRefused) {
  std::string clear = "hunter2", pepper = "pepper";
  DATA_BLOB in = blob(clear), entropy = blob(pepper), out{};
  ASSERT_TRUE(CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out));
  const std::string sealed = take(out);
  auto opened = Unprotect(sealed);
  ASSERT_FALSE(opened);
  EXPECT_TRUE(opened.error().Message().starts_with("data protection: CryptUnprotectData: "))
      << opened.error().Message();
}

}  // namespace
}  // namespace dataprotection
