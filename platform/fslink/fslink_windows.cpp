// Entries looked at through a handle opened on the entry itself
// (FILE_FLAG_OPEN_REPARSE_POINT: a final link or junction is not followed),
// and hard links with CreateHardLinkW. Failures read "op <path>: <the
// system's text>".
#include "platform/fslink/fslink.h"

#include <windows.h>

#include <string>

#include "internal/base/path.h"
#include "platform/winerror/winerror.h"

namespace fslink {

base::Result<Entry> Lstat(const std::filesystem::path& path) {
  const std::string what = "lstat " + base::PathToUTF8(path);
  // No access asked: the attributes and the identity need none.
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return base::Fail(winerror::Last(what));
  BY_HANDLE_FILE_INFORMATION info{};
  const bool got = GetFileInformationByHandle(h, &info);
  const DWORD err = GetLastError();
  const DWORD type = GetFileType(h);
  CloseHandle(h);
  Entry e;
  if (type != FILE_TYPE_DISK) return e;  // a device or a pipe
  if (!got) return base::Fail(winerror::Error(what, err));
  if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    e.kind = Kind::Link;
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    e.kind = Kind::Directory;
  } else {
    e.kind = Kind::Regular;
  }
  e.id = Identity{info.dwVolumeSerialNumber, uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
  return e;
}

base::Result<> HardLink(const std::filesystem::path& existing, const std::filesystem::path& link) {
  if (!CreateHardLinkW(link.c_str(), existing.c_str(), nullptr)) {
    return base::Fail(winerror::Last("link " + base::PathToUTF8(existing) + " " + base::PathToUTF8(link)));
  }
  return {};
}

}  // namespace fslink
