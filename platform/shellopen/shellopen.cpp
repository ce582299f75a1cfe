#include "platform/shellopen/shellopen.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "internal/base/format.h"
#include "internal/base/strings.h"
#include "internal/base/unicode.h"
#include "platform/process/process.h"

namespace shellopen {
namespace {

namespace fs = std::filesystem;

bool startsWithScheme(std::string_view s, std::string_view scheme) {
  return s.size() >= scheme.size() && base::EqualFold(s.substr(0, scheme.size()), scheme);
}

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

base::Result<> Open(std::string_view address) {
  if (address.find('\0') != std::string_view::npos) return base::Fail("open: address holds a NUL");
  if (!startsWithScheme(address, "http://") && !startsWithScheme(address, "https://")) {
    return base::Failf("open %q: not a web address", address);
  }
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
