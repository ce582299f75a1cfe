#include "platform/newfile/newfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "internal/base/files.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace newfile {
namespace {

namespace fs = std::filesystem;

TEST(MakeFolder, MakesOnlyWhatIsNotThere) {
  testkit::TempDir dir;
  const fs::path root = dir.path();
  testkit::WriteFile(root / "file", "x");
  fs::create_directory(root / "folder");
  testkit::WriteFile(root / "folder" / "inside", "y");

  auto made = MakeFolder(root / "new");
  ASSERT_TRUE(made) << made.error().Message();
  EXPECT_TRUE(*made);
  EXPECT_TRUE(fs::is_directory(root / "new"));

  for (const char* name : {"file", "folder"}) {
    auto again = MakeFolder(root / name);
    ASSERT_TRUE(again) << name;
    EXPECT_FALSE(*again) << name;
  }
  EXPECT_TRUE(fs::is_regular_file(root / "file"));
  EXPECT_TRUE(fs::exists(root / "folder" / "inside"));

  auto orphan = MakeFolder(root / "missing" / "child");
  ASSERT_FALSE(orphan);
  EXPECT_EQ(orphan.error().Message(), "mkdir " + (root / "missing" / "child").string() + ": no such file or directory");
  EXPECT_TRUE(orphan.error().Is(base::ErrorKind::NotFound));
}

TEST(File, WritesANewFile) {
  testkit::TempDir dir;
  const fs::path p = dir.path() / "data";
  auto f = File::Create(p);
  ASSERT_TRUE(f) << f.error().Message();
  const std::string big(3 << 20, 'z');  // more than one write(2) may take
  ASSERT_TRUE(f->Write("head:"));
  ASSERT_TRUE(f->Write(big));
  ASSERT_TRUE(f->Close());
  EXPECT_EQ(*base::ReadFile(p), "head:" + big);
}

TEST(File, RefusesAnExistingEntry) {
  testkit::TempDir dir;
  const fs::path p = dir.path() / "data";
  testkit::WriteFile(p, "earlier");
  auto f = File::Create(p);
  ASSERT_FALSE(f);
  EXPECT_EQ(f.error().Message(), "open " + p.string() + ": file exists");
  EXPECT_EQ(*base::ReadFile(p), "earlier");
}

TEST(File, ClosesWhenDroppedAndWhenMovedOver) {
  testkit::TempDir dir;
  {
    auto a = File::Create(dir.path() / "a");
    auto b = File::Create(dir.path() / "b");
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->Write("a"));
    *a = std::move(*b);  // a's first file is closed here, its data kept
    ASSERT_TRUE(a->Write("b"));
  }
  EXPECT_EQ(*base::ReadFile(dir.path() / "a"), "a");
  EXPECT_EQ(*base::ReadFile(dir.path() / "b"), "b");
}

TEST(Rename, PutsAFolderInPlaceOnlyOverNothingOrAnEmptyFolder) {
  testkit::TempDir dir;
  const fs::path root = dir.path();
  fs::create_directory(root / "temp");
  testkit::WriteFile(root / "temp" / "f", "1");
  fs::create_directory(root / "full");
  testkit::WriteFile(root / "full" / "g", "2");
  fs::create_directory(root / "empty");

  auto over = Rename(root / "temp", root / "full");
  ASSERT_FALSE(over);
  EXPECT_TRUE(
      over.error().Message().starts_with("rename " + (root / "temp").string() + " " + (root / "full").string() + ": "))
      << over.error().Message();
  EXPECT_TRUE(fs::exists(root / "temp" / "f"));

  ASSERT_TRUE(Rename(root / "temp", root / "runtime"));
  EXPECT_EQ(*base::ReadFile(root / "runtime" / "f"), "1");
  EXPECT_FALSE(fs::exists(root / "temp"));

  auto overEmpty = Rename(root / "runtime", root / "empty");
  ASSERT_TRUE(overEmpty) << overEmpty.error().Message();
  EXPECT_EQ(*base::ReadFile(root / "empty" / "f"), "1");
  EXPECT_FALSE(fs::exists(root / "runtime"));

  // A file stays where it is rather than take an empty folder's place.
  testkit::WriteFile(root / "loose", "3");
  fs::create_directory(root / "hollow");
  EXPECT_FALSE(Rename(root / "loose", root / "hollow"));
  EXPECT_TRUE(fs::is_directory(root / "hollow"));

  auto gone = Rename(root / "temp", root / "again");
  ASSERT_FALSE(gone);
  EXPECT_TRUE(gone.error().Is(base::ErrorKind::NotFound));
}

}  // namespace
}  // namespace newfile
