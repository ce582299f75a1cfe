// Tests only: a pipe between two C library descriptors of this process, for
// code that reads and writes descriptors (base::sys::Read, Write, Close).
#pragma once

#include <array>

namespace testkit {

// The read end, then the write end; neither is inherited by children.
// Throws when the system gives no pipe.
std::array<int, 2> MakePipe();

}  // namespace testkit
