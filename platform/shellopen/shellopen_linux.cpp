// The desktop's opener, xdg-open, found on PATH and started without a shell.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "internal/base/strings.h"
#include "platform/process/process.h"
#include "platform/shellopen/launch.h"

namespace shellopen {
namespace {

namespace fs = std::filesystem;

// The opener on PATH, as a shell would find it, without running one.
base::Result<fs::path> opener() {
  const char* path = std::getenv("PATH");
  for (std::string_view dir : base::Split(path ? path : "/usr/local/bin:/usr/bin:/bin", ':')) {
    if (dir.empty()) continue;
    fs::path candidate = fs::path(dir) / "xdg-open";
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return base::Fail("open: no xdg-open on PATH");
}

}  // namespace

base::Result<> launch(std::string_view address) {
  TRY_ASSIGN(fs::path program, opener());
  process::Options o;
  o.program = program;
  o.args = {std::string(address)};
  o.in = process::Stream::Null();
  o.out = process::Stream::Null();
  TRY_ASSIGN(process::Process child, process::Process::Start(o));
  // The opener hands the address to the browser and ends; a detached
  // waiter reaps it so that no finished child is left behind.
  std::thread([c = std::move(child)]() mutable { (void)c.Wait(); }).detach();
  return {};
}

}  // namespace shellopen
