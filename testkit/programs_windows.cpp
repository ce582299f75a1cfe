// Finding a program on PATH: the folders between semicolons, and there the
// name as it is or with the ending .exe, as the command prompt finds it.
#include "testkit/programs.h"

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
  for (std::string_view dir : base::Split(path ? path : "", ';')) {
    if (dir.empty()) continue;
    for (const std::string& file : {name + ".exe", name}) {
      const fs::path p = base::PathFromUTF8(dir) / base::PathFromUTF8(file);
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return fs::absolute(p, ec);
    }
  }
  return base::Failf("%s not found on PATH (scripts/setup installs it)", name);
}

}  // namespace testkit
