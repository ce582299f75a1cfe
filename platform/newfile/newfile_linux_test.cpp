// The owner-only modes of what newfile makes on Linux.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/newfile/newfile.h"
#include "testkit/tempdir.h"

namespace newfile {
namespace {

namespace fs = std::filesystem;

fs::perms owner(const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; }

TEST(NewfileLinux, FoldersAre0700AndFiles0600) {
  testkit::TempDir dir;
  auto made = MakeFolder(dir.path() / "new");
  ASSERT_TRUE(made && *made);
  EXPECT_EQ(owner(dir.path() / "new"), fs::perms::owner_all);
  auto f = File::Create(dir.path() / "new" / "data");
  ASSERT_TRUE(f) << f.error().Message();
  ASSERT_TRUE(f->Close());
  EXPECT_EQ(owner(dir.path() / "new" / "data"), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace newfile
