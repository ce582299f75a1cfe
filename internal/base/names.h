// File names that must stay plain on every system the client runs on.
#pragma once

#include <string_view>

namespace base {

// Whether a path element names a Windows device (CON, PRN, AUX, NUL,
// COM1-9, LPT1-9, CONIN$, CONOUT$). Such names open a device wherever they
// stand in a path; some Windows versions also take them with an extension
// ("NUL.txt"), a stream (":") or trailing blanks, so those count too.
bool ReservedName(std::string_view element);

}  // namespace base
