/*
 * Checks the Windows side of Lstat and HardLink: kinds, identities, missing entries and the count
 * of names. The count is asked of the system through a handle, apart from the code under test.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fslink/fslink.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace fslink {
namespace {

namespace fs = std::filesystem;

// The system's count of names of the file (the C++ library's reads 1 here).
DWORD linkCount(const fs::path& p) {
  // Asking for no access is enough to read the information. Without FILE_FLAG_BACKUP_SEMANTICS
  // this opens files but not folders.
  HANDLE h = CreateFileW(p.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool got = h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  // An existing file has at least one name, so 0 can only mean that the look failed.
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
    // The device is opened by its device path, not below the folder. Lstat sees that it is not a
    // disk file and returns the default entry, kind Other. The string_view makes the comparison
    // one of text, not of pointers.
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
  // Windows has separate errors for a missing file and a missing folder on the way to it; both
  // must come out as NotFound.
  for (const char* rel : {"absent", "absent/below"}) {
    auto e = Lstat(dir.path() / rel);
    ASSERT_FALSE(e) << rel;
    EXPECT_TRUE(e.error().Is(base::ErrorKind::NotFound)) << e.error().Message();
    EXPECT_TRUE(e.error().Message().starts_with("lstat " + dir.file(rel) + ": ")) << e.error().Message();
  }
}

TEST(HardLinkTest, CountsBothNames) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "a", "content");
  ASSERT_TRUE(HardLink(dir.path() / "a", dir.path() / "b"));
  EXPECT_EQ(linkCount(dir.path() / "a"), 2u);
  EXPECT_EQ(linkCount(dir.path() / "b"), 2u);
}

}  // namespace
}  // namespace fslink
