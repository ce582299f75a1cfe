// The system half of shellopen::Open, for an address already checked:
// shellopen_linux.cpp starts the desktop's opener, shellopen_windows.cpp
// asks the shell (ShellExecuteW).
#pragma once

#include <cstdint>
#include <string_view>

#include "internal/base/error.h"

namespace shellopen {

base::Result<> launch(std::string_view address);

#ifdef _WIN32
// ShellExecuteW's shape (owner window, verb, file, parameters, working
// folder, show state; above 32 is success). Tests put their own in to see
// the call; null puts the system's back. Returns the one it replaces.
using ShellExecuteCall = intptr_t (*)(void* window, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                                      const wchar_t* folder, int show);
ShellExecuteCall SetShellExecute(ShellExecuteCall call);
#endif

}  // namespace shellopen
