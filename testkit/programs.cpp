#include "testkit/programs.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "platform/process/process.h"

namespace testkit {

namespace fs = std::filesystem;

base::Result<fs::path> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  for (std::string_view dir : base::Split(path ? path : "", ':')) {
    if (dir.empty()) continue;
    const fs::path p = base::PathFromUTF8(dir) / name;
    std::error_code ec;
    if (fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0) return fs::absolute(p, ec);
  }
  return base::Failf("%s not found on PATH (scripts/setup installs it)", name);
}

base::Result<std::string> RunProgram(const std::string& name, const std::vector<std::string>& args) {
  TRY_ASSIGN(const fs::path program, FindProgram(name));
  process::Options o;
  o.program = program;
  o.args = args;
  o.in = process::Stream::Null();
  o.out = process::Stream::Pipe();
  o.err = process::Stream::Pipe();
  TRY_ASSIGN(process::Process p, process::Process::Start(o));
  // Both pipes are drained together, so a child that fills one while the
  // other is read never blocks.
  std::string out, err;
  pollfd fds[2] = {{p.Stdout(), POLLIN, 0}, {p.Stderr(), POLLIN, 0}};
  std::string* into[2] = {&out, &err};
  int open = 2;
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int k = 0; k < 2; ++k) {
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      char buf[65536];
      const ssize_t n = ::read(fds[k].fd, buf, sizeof buf);
      if (n > 0) {
        into[k]->append(buf, size_t(n));
      } else if (n == 0 || errno != EINTR) {
        fds[k].fd = -1;
        --open;
      }
    }
  }
  p.CloseStdout();
  p.CloseStderr();
  TRY_ASSIGN(const process::Exit e, p.Wait());
  if (!e.Success()) {
    return base::Failf("%s failed (status %d, signal %d): %s", name, e.status, e.signal,
                       std::string(base::TrimSpace(err)));
  }
  return out;
}

}  // namespace testkit
