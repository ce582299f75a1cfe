/*
 * Checks Lstat and HardLink against real entries in a temporary folder, with the exact Linux error
 * texts. Links are looked at in both ways that matter: the kind reported for them and the
 * identity, which must be their own and not their target's. Each test builds its own folder, so
 * none depends on another's files.
 */
#include "platform/fslink/fslink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace fslink {
namespace {

namespace fs = std::filesystem;

TEST(LstatTest, TellsKindWithoutFollowingLinks) {
  testkit::TempDir dir;
  const fs::path root = dir.path();
  testkit::WriteFile(root / "file", "x");
  fs::create_directory(root / "folder");
  fs::create_symlink(root / "file", root / "to-file");
  fs::create_directory_symlink(root / "folder", root / "to-folder");
  // The target does not exist, so a call that followed the link would fail here instead of
  // reporting Link.
  fs::create_symlink(root / "nowhere", root / "dangling");
  // A pipe matches none of the kinds Lstat tests for and so shows the default, Other.
  ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);

  const struct {
    const char* name;
    Kind kind;
  } cases[] = {
      {"file", Kind::Regular},   {"folder", Kind::Directory}, {"to-file", Kind::Link},
      {"to-folder", Kind::Link}, {"dangling", Kind::Link},    {"pipe", Kind::Other},
  };
  for (const auto& c : cases) {
    auto e = Lstat(root / c.name);
    ASSERT_TRUE(e) << c.name << ": " << e.error().Message();
    EXPECT_EQ(e->kind, c.kind) << c.name;
  }
}

TEST(LstatTest, MissingEntryIsNotFound) {
  testkit::TempDir dir;
  auto e = Lstat(dir.path() / "absent");
  ASSERT_FALSE(e);
  EXPECT_TRUE(e.error().Is(base::ErrorKind::NotFound));
  EXPECT_EQ(e.error().Message(), "lstat " + (dir.path() / "absent").string() + ": no such file or directory");
}

TEST(LstatTest, IdentityOfLinkIsTheLinkItself) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "file", "x");
  fs::create_symlink(dir.path() / "file", dir.path() / "sym");
  auto file = Lstat(dir.path() / "file");
  auto sym = Lstat(dir.path() / "sym");
  ASSERT_TRUE(file && sym);
  // A symbolic link has an inode of its own; equal identities would mean that the link had been
  // followed.
  EXPECT_FALSE(file->id == sym->id);
}

TEST(HardLinkTest, CountsBothNamesAndSaysWhatFailed) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "a", "1");
  testkit::WriteFile(dir.path() / "taken", "2");
  ASSERT_TRUE(HardLink(dir.path() / "a", dir.path() / "b"));
  EXPECT_EQ(fs::hard_link_count(dir.path() / "a"), 2u);

  // Both names exist, so the only thing in the way is that the new name is taken.
  auto exists = HardLink(dir.path() / "a", dir.path() / "taken");
  ASSERT_FALSE(exists);
  EXPECT_EQ(exists.error().Message(), "link " + dir.file("a") + " " + dir.file("taken") + ": file exists");
}

}  // namespace
}  // namespace fslink
