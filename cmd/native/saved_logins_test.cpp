/*
 * Checks that secrets are wiped from their input once sealed or opened, and that a login file is
 * accepted only whole and in the mode it was written for. A login goes from protectSecret through
 * saveLogin to the file at loginPath, and back through loadLogin, which hands out the password
 * still sealed. The login path and, on Linux, the key come from the user's folders, so the
 * UserDirsOverride of a test must stand before loginPath or sealed is called.
 */
#include "cmd/native/saved_logins.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cmd/native/saved_logins_test_support.h"
#include "internal/base/files.h"
#include "internal/base/log.h"
#include "platform/dataprotection/dataprotection.h"
#include "testkit/system_files.h"
#include "testkit/user_dirs.h"

namespace {

namespace fs = std::filesystem;

using nativetest::sealed;
using nativetest::writeFile;

// A file whose protected record is the JSON text given.
void writeRecord(const fs::path& p, const std::string& json) {
  // The JSON is sealed here without saveLogin, which refuses an empty user or password, so that
  // loadLogin can be given records saveLogin would not write.
  auto content = dataprotection::Protect(json);
  ASSERT_TRUE(content);
  writeFile(p, *content);
}

TEST(ProtectSecret, RoundTripAndTheInputIsZeroAfterEveryCall) {
  testkit::UserDirsOverride home;
  base::Secret empty;
  auto none = protectSecret(empty, true);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->Empty());
  EXPECT_FALSE(fs::exists(home.ConfigDir() / "brenlo-native"));  // no key for nothing

  base::Secret clear("hunter2");
  // The address is taken while the secret still holds its text: the call leaves the secret empty,
  // and the zeros are looked for at the old place.
  const char* at = clear.View().data();
  auto kept = protectSecret(clear, true);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(clear.Empty());
  for (int i = 0; i < 7; ++i) EXPECT_EQ(at[i], 0);
  EXPECT_EQ(kept->View().find("hunter2"), std::string::npos);

  const char* sealedAt = kept->View().data();
  const size_t sealedSize = kept->Size();
  auto back = protectSecret(*kept, false);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->View(), "hunter2");
  for (size_t i = 0; i < sealedSize; ++i) EXPECT_EQ(sealedAt[i], 0);

  base::Secret junk("not sealed");
  const char* junkAt = junk.View().data();
  // A refused input is wiped as well: the 10 bytes of the junk text must read zero although
  // nothing was opened.
  EXPECT_FALSE(protectSecret(junk, false));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(junkAt[i], 0);
}

TEST(SavedLogin, PathsOfTheTwoModes) {
  testkit::UserDirsOverride home;
  EXPECT_EQ(loginPath(false), home.CacheDir() / "brenlo-native" / "login-local.dat");
  EXPECT_EQ(loginPath(true), home.CacheDir() / "brenlo-native" / "login-quillane.dat");
  // The variables of both systems go, so that neither has a base folder left; the path is then
  // empty, which saveLogin refuses.
  home.Unset("XDG_CACHE_HOME");
  home.Unset("LOCALAPPDATA");
  home.Unset("HOME");
  EXPECT_TRUE(loginPath(false).empty());
}

TEST(SavedLogin, WrittenPrivatelyAndReadBack) {
  testkit::UserDirsOverride home;
  const fs::path p = loginPath(false);
  ASSERT_TRUE(saveLogin(p, "Aldric", sealed("hunter2"), false));
  EXPECT_TRUE(testkit::OwnerOnly(p));
  EXPECT_TRUE(testkit::OwnerOnly(p.parent_path()));
  const std::string bytes = base::ReadFile(p).value_or("");
  // The field names are searched for as well as the values, since the whole record is sealed and
  // not just the password.
  for (std::string_view clear : {"Aldric", "hunter2", "User", "Secret"}) {
    EXPECT_EQ(bytes.find(clear), std::string::npos) << clear;
  }
  savedAccount a = loadLogin(p, false);
  EXPECT_EQ(a.user, "Aldric");
  EXPECT_FALSE(a.remote);
  auto pw = protectSecret(a.secret, false);
  ASSERT_TRUE(pw);
  EXPECT_EQ(pw->View(), "hunter2");
}

// Each rejected file is one log line saying why; a missing one is none.
TEST(SavedLogin, AnythingButAGoodFileOfTheModeIsNoSavedLogin) {
  // One reason shared by a wrong mode, an empty password, bad base64 and cut-off JSON; a record
  // without a user and a file that cannot be unsealed are logged with reasons of their own.
  const std::string foreign = "not a saved login of this sign-in mode";
  struct {
    const char* name;
    // A function and not ready bytes, because the login path and the key belong to the home that
    // the loop sets up for each case.
    std::function<void(const fs::path&)> write;
    bool service;
    std::string logged;
  } cases[] = {
      {"missing", [](const fs::path&) {}, false, ""},
      {"other mode", [](const fs::path& p) { ASSERT_TRUE(saveLogin(p, "a", sealed("pw"), true)); }, false, foreign},
      {"other mode reversed", [](const fs::path& p) { ASSERT_TRUE(saveLogin(p, "a", sealed("pw"), false)); }, true,
       foreign},
      {"empty user", [](const fs::path& p) { writeRecord(p, R"({"User":"","Secret":"AQID","Remote":false})"); }, false,
       "no user or no password"},
      {"empty password", [](const fs::path& p) { writeRecord(p, R"({"User":"a","Secret":"","Remote":false})"); }, false,
       foreign},
      {"bad base64", [](const fs::path& p) { writeRecord(p, R"({"User":"a","Secret":"%%%","Remote":false})"); }, false,
       foreign},
      {"not json", [](const fs::path& p) { writeRecord(p, "{\"User\":"); }, false, foreign},
      {"clear json", [](const fs::path& p) { writeFile(p, R"({"User":"a","Secret":"AQID","Remote":false})"); }, false,
       "data protection"},
      {"damaged",
       [](const fs::path& p) {
         ASSERT_TRUE(saveLogin(p, "a", sealed("pw"), false));
         std::string b = base::ReadFile(p).value_or("");
         // Flipping one bit in the middle keeps the file's length, and the data protection still
         // has to notice it.
         b[b.size() / 2] ^= 0x40;
         writeFile(p, b);
       },
       false, "data protection"},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }, false, "is a directory"},
  };
  for (auto& c : cases) {
    testkit::UserDirsOverride home;
    const fs::path log = home.Home() / "log.txt";
    const fs::path p = loginPath(c.service);
    c.write(p);
    // Logging starts after the write and stops before the log is read, so the lines counted come
    // from loadLogin alone.
    base::LogToFile(log.string());
    savedAccount a = loadLogin(p, c.service);
    base::LogToFile("");
    EXPECT_TRUE(a.user.empty() && a.secret.Empty()) << c.name;
    const std::string lines = base::ReadFile(log).value_or("");
    if (c.logged.empty()) {
      EXPECT_EQ(lines, "") << c.name;
      continue;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << c.name << ": " << lines;
    EXPECT_NE(lines.find("saved login " + p.string() + " ignored: "), std::string::npos) << c.name << ": " << lines;
    EXPECT_NE(lines.find(c.logged), std::string::npos) << c.name << ": " << lines;
  }
}

TEST(SavedLogin, WritingFailsCleanly) {
  testkit::UserDirsOverride home;
  for (auto [path, user, secret] :
       {std::tuple{fs::path(), "a", "pw"}, {loginPath(false), "", "pw"}, {loginPath(false), "a", ""}}) {
    auto r = saveLogin(path, user, base::Secret(secret), false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().Message(), "login storage unavailable");
  }
  // The rename fails over a folder in the way: no temporary file stays.
  const fs::path p = loginPath(false);
  // Making the inner folder also makes the parent, which the scan below needs, and leaves a folder
  // that is not empty at the login's own path.
  fs::create_directories(p / "inside");
  auto r = saveLogin(p, "a", sealed("pw"), false);
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error().Message(), testing::HasSubstr("rename"));
  for (const auto& e : fs::directory_iterator(p.parent_path())) {
    EXPECT_FALSE(e.path().extension() == ".tmp") << e.path();
  }
}

}  // namespace
