/*
 * Checks HardLink with expectations that name no system's error text: a successful link shares one
 * object, and a failed one leaves the folder as it was. Lstat's identities serve as the proof that
 * two names lead to the same file.
 */
#include "platform/fslink/fslink.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "internal/base/files.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace fslink {
namespace {

namespace fs = std::filesystem;

TEST(HardLinkTest, SharesTheObject) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "a", "content");
  // Same content as "a" but a separate file, to show that identity comes from the object and not
  // from its bytes.
  testkit::WriteFile(dir.path() / "other", "content");
  ASSERT_TRUE(HardLink(dir.path() / "a", dir.path() / "b"));

  auto a = Lstat(dir.path() / "a");
  auto b = Lstat(dir.path() / "b");
  auto other = Lstat(dir.path() / "other");
  ASSERT_TRUE(a && b && other);
  EXPECT_EQ(b->kind, Kind::Regular);
  EXPECT_EQ(a->id, b->id);
  EXPECT_FALSE(a->id == other->id);
  // A write through one name is read through the other.
  testkit::WriteFile(dir.path() / "b", "changed");
  // This relies on WriteFile rewriting the file in place; replacing it by a rename would give "b"
  // a new object and leave "a" unchanged.
  EXPECT_EQ(base::ReadFile(dir.path() / "a").value(), "changed");
}

TEST(HardLinkTest, Failures) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "a", "1");
  testkit::WriteFile(dir.path() / "taken", "2");
  fs::create_directory(dir.path() / "folder");

  auto exists = HardLink(dir.path() / "a", dir.path() / "taken");
  ASSERT_FALSE(exists);
  EXPECT_TRUE(exists.error().Message().starts_with("link " + dir.file("a") + " " + dir.file("taken") + ": "))
      << exists.error().Message();
  // The refused link must not have touched the file that holds the name.
  EXPECT_EQ(base::ReadFile(dir.path() / "taken").value(), "2");

  auto missing = HardLink(dir.path() / "absent", dir.path() / "b");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound)) << missing.error().Message();
  EXPECT_FALSE(fs::exists(dir.path() / "b"));

  // Folders have no hard links.
  EXPECT_FALSE(HardLink(dir.path() / "folder", dir.path() / "folder2"));
  EXPECT_FALSE(fs::exists(dir.path() / "folder2"));
}

}  // namespace
}  // namespace fslink
