// A pipe of the C library's own descriptors (over a Win32 anonymous pipe),
// in binary mode so that no line end is translated.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <stdexcept>

#include "internal/base/system.h"
#include "testkit/pipe.h"

namespace testkit {

std::array<int, 2> MakePipe() {
  int fds[2];
  if (_pipe(fds, 65536, _O_BINARY | _O_NOINHERIT) != 0)
    throw std::runtime_error("pipe: " + base::sys::ErrorText(errno));
  return {fds[0], fds[1]};
}

}  // namespace testkit
