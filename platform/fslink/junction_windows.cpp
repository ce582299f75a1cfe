// Final paths with GetFinalPathNameByHandleW, and junctions as mount-point
// reparse points set with FSCTL_SET_REPARSE_POINT on a new empty folder.
#include <windows.h>
#include <winioctl.h>

#include <string>

#include "internal/base/path.h"
#include "platform/fslink/junction.h"
#include "platform/fslink/junction_seam.h"
#include "platform/fslink/reparse.h"
#include "platform/winerror/winerror.h"

namespace fslink {

static_assert(mountPointTag == IO_REPARSE_TAG_MOUNT_POINT);

namespace {

namespace fs = std::filesystem;

// The final path's buffer, in UTF-16 units.
constexpr DWORD finalPathUnits = 8192;

struct handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

// Opens path for looking at it, following links.
base::Result<> openFollowing(const fs::path& path, handle& out) {
  out.h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (out.h == INVALID_HANDLE_VALUE) return base::Fail(winerror::Last("open " + base::PathToUTF8(path)));
  return {};
}

// The final path of the open object as the system gives it: normalised,
// with a drive letter and the "\\?\" prefix.
base::Result<std::wstring> finalPathOf(HANDLE h, const fs::path& path) {
  std::wstring buf(finalPathUnits, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(h, buf.data(), finalPathUnits, 0);
  const std::string what = "GetFinalPathNameByHandleW " + base::PathToUTF8(path);
  if (n == 0) return base::Fail(winerror::Last(what));
  if (n >= finalPathUnits) return base::Fail(winerror::Error(what, ERROR_FILENAME_EXCED_RANGE));
  buf.resize(n);
  return buf;
}

// The form of a final path that the rest of the program uses: a drive
// path, or "\\server\share\..." for a network path.
fs::path plainPath(std::wstring p) {
  if (p.starts_with(L"\\\\?\\UNC\\")) return fs::path(L"\\\\" + p.substr(8));
  if (p.starts_with(L"\\\\?\\")) return fs::path(p.substr(4));
  return fs::path(p);
}

}  // namespace

JunctionCalls& junctionCalls() {
  static JunctionCalls calls;
  return calls;
}

base::Result<fs::path> FinalPath(const fs::path& path) {
  handle h;
  TRY(openFollowing(path, h));
  TRY_ASSIGN(std::wstring final, finalPathOf(h.h, path));
  return plainPath(std::move(final));
}

base::Result<> LinkDir(const fs::path& target, const fs::path& link) {
  // One open handle for every look at the target, so that it cannot be
  // swapped between the checks.
  handle t;
  TRY(openFollowing(target, t));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(t.h, &info)) return base::Fail(winerror::Last("stat " + base::PathToUTF8(target)));
  if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return base::Fail(winerror::Error(base::PathToUTF8(target), ERROR_DIRECTORY));
  }
  TRY_ASSIGN(std::wstring final, finalPathOf(t.h, target));
  TRY_ASSIGN(std::string data,
             MountPointReparseData(std::u16string_view(reinterpret_cast<const char16_t*>(final.data()), final.size())));

  // The folder inherits the access of its parent: the user's own cache.
  if (!CreateDirectoryW(link.c_str(), nullptr)) return base::Fail(winerror::Last("mkdir " + base::PathToUTF8(link)));
  const auto fail = [&](base::Error e) {
    RemoveDirectoryW(link.c_str());
    return base::Fail(std::move(e));
  };
  const JunctionCalls& calls = junctionCalls();
  handle j;
  j.h = calls.createFile(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (j.h == INVALID_HANDLE_VALUE) return fail(winerror::Last("open " + base::PathToUTF8(link)));
  DWORD returned = 0;
  if (!calls.deviceIoControl(j.h, FSCTL_SET_REPARSE_POINT, data.data(), DWORD(data.size()), nullptr, 0, &returned,
                             nullptr)) {
    const DWORD err = GetLastError();
    CloseHandle(j.h);
    j.h = INVALID_HANDLE_VALUE;
    return fail(winerror::Error("set junction " + base::PathToUTF8(link), err));
  }
  return {};
}

}  // namespace fslink
