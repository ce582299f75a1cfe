/*
 * Tests the atomic writer and the file object under it in real temporary folders. The writer's
 * cases look at the folder's listing after an outcome, so a stray temporary file fails them just
 * as wrong content does. The file object's case covers reading at an offset and refusing a name
 * already in use.
 */
#include "internal/clientpatch/patch_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "internal/base/files.h"
#include "testkit/fixture_tree.h"
#include "testkit/system_files.h"
#include "testkit/tempdir.h"

namespace clientpatch {
namespace {

namespace fs = std::filesystem;

std::span<const uint8_t> bytesOf(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Names in a folder, to see that no temporary file stays behind.
std::vector<std::string> names(const fs::path& dir) { return base::ListDir(dir).value(); }

TEST(WritePatchFileTest, WritesAndReplacesAtomically) {
  testkit::TempDir dir;
  const fs::path target = dir.path() / "native.exe";
  testkit::WriteFile(target, "old");
  const auto before = fs::hard_link_count(target);

  fs::path temp;
  auto ok = writePatchFile(target, [&](diskFile& f) -> base::Result<> {
    temp = f.path();
    EXPECT_EQ(temp.parent_path(), dir.path());
    EXPECT_TRUE(temp.filename().string().starts_with(".patch-")) << temp;
    EXPECT_EQ(base::ReadFile(target).value(), "old") << "the target is untouched while writing";
    TRY(f.write(bytesOf("new ")));
    // Reading back in the middle does not disturb appending.
    uint8_t back[3];
    // This leaves the stream at offset 3; were the next write not to seek to the end, the result
    // would be "newcontent".
    TRY(f.readAt(back, 0));
    TRY(f.write(bytesOf("content")));
    return {};
  });
  ASSERT_TRUE(ok) << ok.error().Message();
  EXPECT_EQ(base::ReadFile(target).value(), "new content");
  EXPECT_EQ(before, 1u);
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"native.exe"});
  EXPECT_TRUE(testkit::OwnerOnly(target));
}

TEST(WritePatchFileTest, FailureLeavesNothingNew) {
  testkit::TempDir dir;
  // Four bytes are written before the failure, so there is a temporary file to remove.
  auto failed = writePatchFile(dir.path() / "a.png", [](diskFile& f) -> base::Result<> {
    TRY(f.write(bytesOf("half")));
    return base::Fail("no more");
  });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().Message(), "no more");
  EXPECT_TRUE(names(dir.path()).empty());

  // A failed rename (the target is a folder) removes the temporary too.
  fs::create_directory(dir.path() / "taken");
  testkit::WriteFile(dir.path() / "taken" / "x", "x");
  auto renameFailed = writePatchFile(dir.path() / "taken", [](diskFile& f) { return f.write(bytesOf("x")); });
  ASSERT_FALSE(renameFailed);
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"taken"});

  // The temporary file cannot be created in an absent folder. That is not a name clash, so the
  // retry loop ends at once with NotFound.
  auto noFolder = writePatchFile(dir.path() / "absent" / "a", [](diskFile&) { return base::Result<>(); });
  ASSERT_FALSE(noFolder);
  EXPECT_TRUE(noFolder.error().Is(base::ErrorKind::NotFound));
}

TEST(DiskFileTest, ReadAtPastTheEnd) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "f", "0123456789");
  auto f = diskFile::open(dir.path() / "f");
  ASSERT_TRUE(f);
  uint8_t buf[4];
  // Bytes 6 to 9 are exactly the last four; from offset 8 only two remain, which is an error and
  // not a short read.
  ASSERT_TRUE(f->readAt(buf, 6));
  EXPECT_EQ(std::string(buf, buf + 4), "6789");
  auto past = f->readAt(buf, 8);
  ASSERT_FALSE(past);
  EXPECT_EQ(past.error().Message(), "read " + dir.file("f") + ": unexpected EOF");

  bool existed = false;
  auto again = diskFile::create(dir.path() / "f", &existed);
  ASSERT_FALSE(again);
  EXPECT_TRUE(existed);
}

}  // namespace
}  // namespace clientpatch
