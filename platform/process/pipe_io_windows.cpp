// Descriptor-level pipe work on Windows, on the handles behind the C
// runtime's descriptors: a write to a pipe whose reader is gone fails with
// ERROR_NO_DATA or ERROR_BROKEN_PIPE (there is no signal to hold back).
#include "platform/process/pipe_io.h"

#include <cstring>

#include "internal/base/format.h"
#include "platform/process/handles_windows.h"

namespace process {

base::Result<> WriteAll(int fd, std::string_view data) {
  const HANDLE h = handleOf(fd);
  while (!data.empty()) {
    const DWORD want = data.size() > (1u << 30) ? DWORD(1u << 30) : DWORD(data.size());
    DWORD n = 0;
    if (!WriteFile(h, data.data(), want, &n, nullptr)) {
      return base::Failf("write: %s", std::strerror(errnoOf(GetLastError())));
    }
    if (n == 0) return base::Fail("write: short write");
    data.remove_prefix(n);
  }
  return {};
}

base::Result<int> Dup(int fd) {
  HANDLE copy = nullptr;
  // Not inheritable: children get handles through their Streams only.
  if (!DuplicateHandle(GetCurrentProcess(), handleOf(fd), GetCurrentProcess(), &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return base::Failf("dup: %s", std::strerror(errnoOf(GetLastError())));
  }
  const int out = descriptorOf(copy, 0);
  if (out < 0) return base::Failf("dup: %s", std::strerror(EMFILE));
  return out;
}

void Close(int fd) {
  if (fd >= 0) _close(fd);
}

std::vector<std::string> EnvironmentNames() {
  std::vector<std::string> names;
  wchar_t* block = GetEnvironmentStringsW();
  if (!block) return names;
  for (const wchar_t* e = block; *e; e += wcslen(e) + 1) {
    const std::wstring_view entry = e;
    // "=C:=C:\folder" and its kind are the shell's, not variables.
    const size_t eq = entry.find(L'=', 1);
    if (entry[0] != L'=' && eq != std::wstring_view::npos) names.push_back(utf8Text(entry.substr(0, eq)));
  }
  FreeEnvironmentStringsW(block);
  return names;
}

}  // namespace process
