// Which names of the runtime archive may become files of the runtime
// folder: relative paths that stay inside it here and on Windows, where the
// same archive is unpacked too.
#pragma once

#include <string_view>

namespace quillane {

// A slash-separated relative path without empty, "." or ".." elements,
// without backslash or colon, and without an element that Windows takes
// for a device (CON, NUL, COM1, "lpt2.txt", ...).
bool validEntryName(std::string_view name);

}  // namespace quillane
