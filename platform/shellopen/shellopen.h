// Opening a web address with the user's own program for it, not waited
// for: on Linux the desktop's opener (xdg-open, found on PATH) is started
// without a shell, with the address as its one argument; on Windows the
// shell opens it (ShellExecuteW). Only http and https addresses are handed
// over; the caller checks them further as it needs.
#pragma once

#include <string_view>

#include "internal/base/error.h"

namespace shellopen {

// Starts the opener for the address. Refuses an address that is not
// http(s) or holds a NUL, and fails when no opener is found on PATH or it
// cannot be started, or when the shell reports an error.
base::Result<> Open(std::string_view address);

}  // namespace shellopen
