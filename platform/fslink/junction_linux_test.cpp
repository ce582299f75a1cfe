/*
 * Checks LinkDir and FinalPath on real folders: a junction holds the final path of its target, and
 * a refused one leaves nothing behind. Lstat shows the junction itself, while FinalPath goes
 * through it.
 */
#include "platform/fslink/junction.h"

#include <gtest/gtest.h>

#include "platform/fslink/fslink.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace fslink {
namespace {

namespace fs = std::filesystem;

TEST(LinkDirTest, LeadsToTheFinalFolder) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "real" / "a.txt", "a");
  ASSERT_TRUE(LinkDir(dir.path() / "real", dir.path() / "j1"));
  // A junction made from a junction skips it.
  ASSERT_TRUE(LinkDir(dir.path() / "j1", dir.path() / "j2"));

  auto e = Lstat(dir.path() / "j2");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, Kind::Link);
  // read_symlink takes a single step, so a link stored as "j1" would show here. The expected side
  // is canonical because the temporary folder's own path may contain links.
  EXPECT_EQ(fs::read_symlink(dir.path() / "j2"), fs::canonical(dir.path() / "real"));
  EXPECT_TRUE(fs::exists(dir.path() / "j2" / "a.txt"));
  EXPECT_EQ(FinalPath(dir.path() / "j2" / "a.txt").value(), fs::canonical(dir.path() / "real" / "a.txt"));
}

TEST(LinkDirTest, Failures) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "file", "x");
  fs::create_directory(dir.path() / "real");
  fs::create_directory(dir.path() / "taken");

  // LinkDir checks the target before it makes the link, so "j" stays free for the next case.
  auto file = LinkDir(dir.path() / "file", dir.path() / "j");
  ASSERT_FALSE(file);
  EXPECT_EQ(file.error().Message(), dir.file("file") + ": not a directory");

  auto missing = LinkDir(dir.path() / "absent", dir.path() / "j");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));

  EXPECT_FALSE(LinkDir(dir.path() / "real", dir.path() / "taken"));
  // symlink_status does not follow links, so even a dangling "j" would be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.path() / "j")));
  EXPECT_TRUE(FinalPath(dir.path() / "absent").error().Is(base::ErrorKind::NotFound));
}

}  // namespace
}  // namespace fslink
