// The updater task's notices for the chat log: the download line of a
// release being staged.
#pragma once

#include <cstdint>
#include <string>

// The French download line for done of total bytes: bytes below a
// thousand, else kilobytes below a million, else megabytes, with one
// decimal; a total of 0 says that nothing needed downloading.
std::string downloadProgress(int64_t done, int64_t total);
