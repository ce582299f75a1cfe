// The system's text for an errno value, in the lower-case form that error
// messages use after "<operation> <path>: ".
#pragma once

#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace base {

// "no such file or directory" for ENOENT; thread-safe.
std::string ErrnoText(int err);

// "<what>: <ErrnoText(err)>", of kind NotFound for ENOENT.
Error SysError(std::string_view what, int err);

}  // namespace base
