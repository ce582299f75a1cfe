#include "testkit/opener.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "internal/base/path.h"
#include "internal/base/system.h"
#include "testkit/fixture_tree.h"

namespace testkit {

FakeOpener::FakeOpener() {
  const std::filesystem::path bin = dir_.path() / "bin";
  const std::filesystem::path log = dir_.path() / "opened.txt";
  WriteFile(bin / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + base::PathToUTF8(log) + "'; done\n");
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

std::vector<std::string> FakeOpener::Opened(size_t count, std::chrono::milliseconds timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  std::vector<std::string> lines;
  while (true) {
    lines.clear();
    std::ifstream in(dir_.path() / "opened.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() >= count || std::chrono::steady_clock::now() >= until) return lines;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace testkit
