// CreateDirectoryW and CreateFileW with CREATE_NEW under an owner-only
// security descriptor, and MoveFileExW.
#include "platform/newfile/newfile.h"
#include "platform/newfile/security_windows.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sddl.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/syserror.h"

namespace newfile {
namespace {

// A Win32 failure in the words the Linux layer uses where the two systems
// have the same condition, so that callers and messages do not differ.
base::Error winError(const std::string& what, DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return base::SysError(what, ENOENT);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return base::SysError(what, EEXIST);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return base::SysError(what, EACCES);
    case ERROR_DIR_NOT_EMPTY: return base::SysError(what, ENOTEMPTY);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return base::SysError(what, ENOSPC);
    default: return base::Error::New(base::Sprintf("%s: Win32 error %d", what, int64_t(code)));
  }
}

}  // namespace

base::Result<ownerOnly> ownerOnly::make(const std::string& what, bool folder) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return base::Fail(winError(what, GetLastError()));
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> buf(size);
  const bool got = size > 0 && GetTokenInformation(token, TokenUser, buf.data(), size, &size);
  const DWORD err = GetLastError();
  CloseHandle(token);
  if (!got) return base::Fail(winError(what, err));
  wchar_t* sid = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buf.data())->User.Sid, &sid)) {
    return base::Fail(winError(what, GetLastError()));
  }
  // P: protected, nothing inherited; A: allowed; OICI: passed to files and
  // folders inside; FA: all file access.
  const std::wstring sddl = std::wstring(L"D:P(A;") + (folder ? L"OICI" : L"") + L";FA;;;" + sid + L")";
  LocalFree(sid);
  ownerOnly o;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &o.sd_, nullptr)) {
    return base::Fail(winError(what, GetLastError()));
  }
  o.attributes_.nLength = sizeof o.attributes_;
  o.attributes_.lpSecurityDescriptor = o.sd_;
  o.attributes_.bInheritHandle = FALSE;
  return o;
}

ownerOnly::ownerOnly(ownerOnly&& o) noexcept : sd_(std::exchange(o.sd_, nullptr)), attributes_(o.attributes_) {
  attributes_.lpSecurityDescriptor = sd_;
}

ownerOnly::~ownerOnly() {
  if (sd_ != nullptr) LocalFree(sd_);
}

base::Result<bool> MakeFolder(const std::filesystem::path& path) {
  const std::string what = "mkdir " + base::PathToUTF8(path);
  TRY_ASSIGN(ownerOnly security, ownerOnly::make(what, true));
  if (CreateDirectoryW(path.c_str(), security.attributes())) return true;
  const DWORD err = GetLastError();
  if (err == ERROR_ALREADY_EXISTS) return false;
  return base::Fail(winError(what, err));
}

base::Result<File> File::Create(const std::filesystem::path& path) {
  const std::string what = "open " + base::PathToUTF8(path);
  TRY_ASSIGN(ownerOnly security, ownerOnly::make(what, false));
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, security.attributes(), CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return base::Fail(winError(what, GetLastError()));
  // A C runtime descriptor over the handle, which it then owns.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    return base::Fail(base::SysError(what, errno));
  }
  return File(fd, path);
}

base::Result<> Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::string what = "rename " + base::PathToUTF8(from) + " " + base::PathToUTF8(to);
  const auto isFolder = [](const std::filesystem::path& p) {
    const DWORD a = GetFileAttributesW(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
  };
  // A file replaces a file; the flag is not for folders.
  const bool folder = isFolder(from);
  const DWORD flags = MOVEFILE_WRITE_THROUGH | (folder ? 0 : MOVEFILE_REPLACE_EXISTING);
  if (MoveFileExW(from.c_str(), to.c_str(), flags)) return {};
  DWORD err = GetLastError();
  // MoveFileExW never puts a folder over another one. As rename(2) does, a
  // folder takes the place of an empty folder: RemoveDirectoryW removes
  // only an empty one.
  if (folder && isFolder(to)) {
    if (!RemoveDirectoryW(to.c_str())) return base::Fail(winError(what, GetLastError()));
    if (MoveFileExW(from.c_str(), to.c_str(), flags)) return {};
    err = GetLastError();
  }
  return base::Fail(winError(what, err));
}

}  // namespace newfile
