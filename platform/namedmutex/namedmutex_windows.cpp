// Named mutexes as the system's named mutex objects. The creator takes the
// mutex, so that WaitReleased can wait on the object itself; a second
// CreateMutexW of the name while any handle is open reports
// ERROR_ALREADY_EXISTS, which is how a holder is recognised. A holder that
// dies leaves the mutex abandoned: a waiter gets WAIT_ABANDONED, which here
// means free as well.
#include "platform/namedmutex/namedmutex.h"

#include <windows.h>

#include <string>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "platform/winerror/winerror.h"

namespace namedmutex {

namespace {

namespace fs = std::filesystem;

// The name is a single file name, and the system's mutex names take no
// backslash after their "Local\" scope.
base::Result<fs::path> namePath(const fs::path& dir, std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string_view("/\\:\0", 4)) != name.npos) {
    return base::Failf("invalid mutex name %q", name);
  }
  return dir / base::PathFromUTF8(std::string(name) + ".lock");
}

// Leaves the name's file in the folder, made when missing.
base::Result<> touch(const fs::path& path) {
  HANDLE f = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return base::Fail(winerror::Last("open " + base::PathToUTF8(path)));
  CloseHandle(f);
  return {};
}

std::wstring objectName(std::string_view name) { return L"Local\\" + base::PathFromUTF8(std::string(name)).wstring(); }

}  // namespace

void Mutex::Close() {
  if (sys_ == -1) return;
  HANDLE h = reinterpret_cast<HANDLE>(sys_);
  // Fails harmlessly on another thread than the creator's.
  ReleaseMutex(h);
  CloseHandle(h);
  sys_ = -1;
}

base::Result<Mutex> Mutex::Create(const fs::path& dir, std::string_view name) {
  TRY_ASSIGN(fs::path path, namePath(dir, name));
  TRY(touch(path));
  const std::wstring object = objectName(name);
  HANDLE h = CreateMutexW(nullptr, TRUE, object.c_str());
  const DWORD err = GetLastError();
  if (!h) return base::Fail(winerror::Error(base::Sprintf("CreateMutexW %s", name), err));
  if (err == ERROR_ALREADY_EXISTS) {
    CloseHandle(h);
    return base::Failf("CreateMutexW %s: %w", name, AlreadyExists());
  }
  return Mutex(reinterpret_cast<intptr_t>(h));
}

base::Result<> WaitReleased(const fs::path& dir, std::string_view name) {
  TRY_ASSIGN(fs::path path, namePath(dir, name));
  TRY(touch(path));
  const std::wstring object = objectName(name);
  HANDLE h = CreateMutexW(nullptr, FALSE, object.c_str());
  if (!h) return base::Fail(winerror::Last(base::Sprintf("CreateMutexW %s", name)));
  const DWORD got = WaitForSingleObject(h, INFINITE);
  const DWORD err = GetLastError();
  if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED) ReleaseMutex(h);
  CloseHandle(h);
  if (got != WAIT_OBJECT_0 && got != WAIT_ABANDONED) {
    return base::Fail(winerror::Error(base::Sprintf("WaitForSingleObject %s", name), err));
  }
  return {};
}

}  // namespace namedmutex
