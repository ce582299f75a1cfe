// Finding a program on PATH: the folders between colons, and a regular
// file there that the user may run.
#include "testkit/programs.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "internal/base/error.h"
#include "internal/base/format.h"
#include "internal/base/path.h"
#include "internal/base/strings.h"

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

}  // namespace testkit
