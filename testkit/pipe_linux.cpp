/*
 * Makes the pipe and marks both ends close-on-exec in one call, leaving no moment for another
 * thread's child to inherit them.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "internal/base/system.h"
#include "testkit/pipe.h"

namespace testkit {

std::array<int, 2> MakePipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe: " + base::sys::ErrorText(errno));
  return {fds[0], fds[1]};
}

}  // namespace testkit
