// The system's text for an errno value, in the lower-case form that error
// messages use after "<operation> <path>: ".
#pragma once

#include <string>

namespace base {

// "no such file or directory" for ENOENT; thread-safe.
std::string ErrnoText(int err);

}  // namespace base
