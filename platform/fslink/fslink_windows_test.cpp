#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "internal/base/files.h"
#include "platform/fslink/fslink.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace fslink {
namespace {

namespace fs = std::filesystem;

// The system's count of names of the file (the C++ library's reads 1 here).
DWORD linkCount(const fs::path& p) {
  HANDLE h = CreateFileW(p.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool got = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return got ? info.nNumberOfLinks : 0;
}

TEST(LstatTest, TellsKindAndIdentity) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "file", "x");
  fs::create_directory(dir.path() / "folder");
  const struct {
    const char* name;
    Kind kind;
  } cases[] = {{"file", Kind::Regular}, {"folder", Kind::Directory}, {"NUL", Kind::Other}};
  for (const auto& c : cases) {
    auto e = Lstat(c.name == std::string_view("NUL") ? fs::path(L"\\\\.\\NUL") : dir.path() / c.name);
    ASSERT_TRUE(e) << c.name << ": " << e.error().Message();
    EXPECT_EQ(e->kind, c.kind) << c.name;
  }
  // The file system ignores letter case: one object under both spellings.
  EXPECT_EQ(Lstat(dir.path() / "FILE")->id, Lstat(dir.path() / "file")->id);
  EXPECT_FALSE(Lstat(dir.path() / "folder")->id == Lstat(dir.path() / "file")->id);
}

TEST(LstatTest, MissingEntryIsNotFound) {
  testkit::TempDir dir;
  for (const char* rel : {"absent", "absent/below"}) {
    auto e = Lstat(dir.path() / rel);
    ASSERT_FALSE(e) << rel;
    EXPECT_TRUE(e.error().Is(base::ErrorKind::NotFound)) << e.error().Message();
    EXPECT_TRUE(e.error().Message().starts_with("lstat " + dir.file(rel) + ": ")) << e.error().Message();
  }
}

TEST(HardLinkTest, SharesTheObject) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "a", "content");
  testkit::WriteFile(dir.path() / "other", "content");
  ASSERT_TRUE(HardLink(dir.path() / "a", dir.path() / "b"));

  auto a = Lstat(dir.path() / "a");
  auto b = Lstat(dir.path() / "b");
  auto other = Lstat(dir.path() / "other");
  ASSERT_TRUE(a && b && other);
  EXPECT_EQ(b->kind, Kind::Regular);
  EXPECT_EQ(a->id, b->id);
  EXPECT_FALSE(a->id == other->id);
  EXPECT_EQ(linkCount(dir.path() / "a"), 2u);
  // A write through one name is read through the other.
  testkit::WriteFile(dir.path() / "b", "changed");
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
