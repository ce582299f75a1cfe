// Junctions through the calls that set them. This system may refuse
// FSCTL_SET_REPARSE_POINT (wine does, with ERROR_NOT_SUPPORTED): the tests
// that need a junction to exist replace DeviceIoControl and check what
// LinkDir sent; the test with the system's own calls accepts either a
// junction that works or a refusal that leaves nothing behind.
#include <windows.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "internal/base/path.h"
#include "platform/fslink/fslink.h"
#include "platform/fslink/junction.h"
#include "platform/fslink/junction_seam.h"
#include "platform/fslink/reparse.h"
#include "testkit/fixture_tree.h"
#include "testkit/tempdir.h"

namespace fslink {
namespace {

namespace fs = std::filesystem;

// What the replaced calls saw.
struct seen {
  std::wstring openedPath;
  DWORD access = 0, share = ~0u, disposition = 0, flags = 0;
  bool security = false, templ = false;
  int opens = 0;
  DWORD code = 0;
  std::string in;
  bool out = false, returnedCounter = false, overlapped = false;
  int controls = 0;
  DWORD answer = ERROR_SUCCESS;  // what the fake DeviceIoControl gives back
};
seen* current = nullptr;

HANDLE WINAPI recordingCreateFile(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES sa, DWORD disp,
                                  DWORD flags, HANDLE templ) {
  current->openedPath = path;
  current->access = access;
  current->share = share;
  current->security = sa != nullptr;
  current->disposition = disp;
  current->flags = flags;
  current->templ = templ != nullptr;
  ++current->opens;
  // The real open, with an access wine grants on a folder.
  return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

BOOL WINAPI recordingControl(HANDLE, DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize, LPDWORD returned,
                             LPOVERLAPPED overlapped) {
  current->code = code;
  current->in.assign(static_cast<const char*>(in), inSize);
  current->out = out != nullptr || outSize != 0;
  current->returnedCounter = returned != nullptr;
  current->overlapped = overlapped != nullptr;
  ++current->controls;
  if (current->answer != ERROR_SUCCESS) {
    SetLastError(current->answer);
    return FALSE;
  }
  return TRUE;
}

// Puts the recording calls in for the scope.
class recording {
 public:
  explicit recording(seen& s) : saved_(junctionCalls()) {
    current = &s;
    junctionCalls() = JunctionCalls{&recordingCreateFile, &recordingControl};
  }
  ~recording() {
    junctionCalls() = saved_;
    current = nullptr;
  }

 private:
  JunctionCalls saved_;
};

std::u16string units(const fs::path& p) {
  const std::wstring w = p.wstring();
  return std::u16string(reinterpret_cast<const char16_t*>(w.data()), w.size());
}

TEST(FinalPathTest, ResolvesToADrivePath) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "real" / "a.txt", "a");
  auto got = FinalPath(dir.path() / "real" / "." / ".." / "real" / "A.TXT");
  ASSERT_TRUE(got) << got.error().Message();
  const std::wstring w = got->wstring();
  ASSERT_GE(w.size(), 3u);
  EXPECT_EQ(w[1], L':') << base::PathToUTF8(*got);
  EXPECT_FALSE(w.starts_with(L"\\\\?\\"));
  EXPECT_EQ(got->filename(), "a.txt");  // the name as stored
  EXPECT_TRUE(fs::equivalent(*got, dir.path() / "real" / "a.txt"));

  EXPECT_TRUE(FinalPath(dir.path() / "absent").error().Is(base::ErrorKind::NotFound));
}

TEST(LinkDirTest, SetsTheMountPointOfTheTargetsFinalPath) {
  testkit::TempDir dir;
  fs::create_directory(dir.path() / "real");
  seen s;
  {
    recording r(s);
    auto made = LinkDir(dir.path() / "real" / ".", dir.path() / "j");
    ASSERT_TRUE(made) << made.error().Message();
  }
  // The new folder, opened for writing its reparse point.
  EXPECT_EQ(s.opens, 1);
  EXPECT_TRUE(fs::equivalent(fs::path(s.openedPath), dir.path() / "j"));
  EXPECT_EQ(s.access, DWORD(GENERIC_WRITE));
  EXPECT_EQ(s.share, 0u);
  EXPECT_EQ(s.disposition, DWORD(OPEN_EXISTING));
  EXPECT_EQ(s.flags, 0x02200000u);
  EXPECT_FALSE(s.security || s.templ);
  // The reparse data of the target's final path, in, and nothing out.
  EXPECT_EQ(s.controls, 1);
  EXPECT_EQ(s.code, 0x000900A4u);
  EXPECT_EQ(s.in, MountPointReparseData(units(FinalPath(dir.path() / "real").value())).value());
  EXPECT_FALSE(s.out);
  EXPECT_TRUE(s.returnedCounter);
  EXPECT_FALSE(s.overlapped);
  EXPECT_TRUE(fs::is_directory(dir.path() / "j"));
}

TEST(LinkDirTest, FailuresLeaveNoFolder) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "file", "x");
  fs::create_directory(dir.path() / "real");
  fs::create_directory(dir.path() / "taken");
  seen s;
  recording r(s);

  auto file = LinkDir(dir.path() / "file", dir.path() / "j");
  ASSERT_FALSE(file);
  EXPECT_TRUE(file.error().Message().starts_with(dir.file("file") + ": ")) << file.error().Message();

  auto missing = LinkDir(dir.path() / "absent", dir.path() / "j");
  ASSERT_FALSE(missing);
  EXPECT_TRUE(missing.error().Is(base::ErrorKind::NotFound));

  EXPECT_FALSE(LinkDir(dir.path() / "real", dir.path() / "taken"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "taken"));  // not removed: it was not made here
  EXPECT_EQ(s.controls, 0);

  // A refused reparse point removes the folder made for it.
  s.answer = ERROR_ACCESS_DENIED;
  auto refused = LinkDir(dir.path() / "real", dir.path() / "j");
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().Message().starts_with("set junction " + dir.file("j") + ": "))
      << refused.error().Message();
  EXPECT_EQ(s.controls, 1);
  EXPECT_FALSE(fs::exists(dir.path() / "j"));
}

TEST(LinkDirTest, WithTheSystemsCallsWorksOrLeavesNothing) {
  testkit::TempDir dir;
  testkit::WriteFile(dir.path() / "real" / "a.txt", "a");
  auto made = LinkDir(dir.path() / "real", dir.path() / "j");
  if (!made) {
    std::printf("the system made no junction: %s\n", made.error().Message().c_str());
    EXPECT_TRUE(made.error().Message().starts_with("set junction ")) << made.error().Message();
    EXPECT_FALSE(fs::exists(dir.path() / "j"));
    return;
  }
  EXPECT_EQ(Lstat(dir.path() / "j")->kind, Kind::Link);
  EXPECT_EQ(FinalPath(dir.path() / "j" / "a.txt").value(), FinalPath(dir.path() / "real" / "a.txt").value());
  // A junction made from a junction leads to the real folder.
  ASSERT_TRUE(LinkDir(dir.path() / "j", dir.path() / "j2"));
  EXPECT_EQ(FinalPath(dir.path() / "j2").value(), FinalPath(dir.path() / "real").value());
}

}  // namespace
}  // namespace fslink
