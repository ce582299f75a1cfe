// The saved login over the Linux data protection, whose key is a file in the
// user's configuration folder: another home is another user there, and a
// damaged key file fails the sealing. On Windows the key is the system's,
// bound to the account whatever the folders say.
#include <gtest/gtest.h>

#include "cmd/native/saved_logins.h"
#include "cmd/native/saved_logins_test_support.h"
#include "internal/base/files.h"
#include "testkit/user_dirs.h"

namespace {

using nativetest::sealed;
using nativetest::writeFile;

TEST(ProtectSecret, AFailureIsAnError) {
  testkit::UserDirsOverride home;
  writeFile(home.ConfigDir() / "brenlo-native" / "dataprotection.key", "short");
  base::Secret clear("pw");
  EXPECT_FALSE(protectSecret(clear, true));
  EXPECT_TRUE(clear.Empty());
}

TEST(SavedLogin, AFileSealedForAnotherUserIsNoSavedLogin) {
  std::string bytes;
  {
    testkit::UserDirsOverride other;
    ASSERT_TRUE(saveLogin(loginPath(false), "a", sealed("pw"), false));
    bytes = base::ReadFile(loginPath(false)).value_or("");
  }
  testkit::UserDirsOverride home;
  writeFile(loginPath(false), bytes);
  EXPECT_TRUE(loadLogin(loginPath(false), false).user.empty());
}

}  // namespace
