// The Linux stand-in: a program named xdg-open, first on PATH, that appends
// its arguments to the log.
#include <cstdlib>
#include <filesystem>

#include "internal/base/path.h"
#include "internal/base/system.h"
#include "testkit/fixture_tree.h"
#include "testkit/opener.h"

namespace testkit {

FakeOpener::FakeOpener() {
  const std::filesystem::path bin = dir_.path() / "bin";
  const std::filesystem::path log = dir_.path() / "opened.txt";
  WriteFile(bin / "xdg-open",
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + base::PathToUTF8(log) + "'; done\n");
  std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
  if (const char* p = std::getenv("PATH")) {
    hadPath_ = true;
    oldPath_ = p;
  }
  base::sys::SetEnv("PATH", (base::PathToUTF8(bin) + (hadPath_ ? ":" + oldPath_ : "")).c_str());
}

FakeOpener::~FakeOpener() {
  if (hadPath_) {
    base::sys::SetEnv("PATH", oldPath_.c_str());
  } else {
    base::sys::UnsetEnv("PATH");
  }
}

}  // namespace testkit
