/*
 * Gives the Windows answers to the same questions: folder links go through junctions, privacy is
 * judged by place, and what has no counterpart here reports failure at once.
 */
#include <windows.h>

#include "internal/base/path.h"
#include "internal/base/system.h"
#include "platform/fslink/junction.h"
#include "testkit/system_files.h"

namespace testkit {

bool LinkFolder(const std::filesystem::path& target, const std::filesystem::path& link) {
  return fslink::LinkDir(target, link).has_value();
}

bool LinkFile(const std::filesystem::path&, const std::filesystem::path&) { return false; }

::testing::AssertionResult OwnerOnly(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path at = fs::weakly_canonical(path, ec);
  // weakly_canonical accepts a path whose last parts are missing, so existence needs a check of
  // its own.
  if (ec || !fs::exists(at, ec)) return ::testing::AssertionFailure() << path << " cannot be read";
  const auto profile = base::sys::GetEnv("USERPROFILE");
  if (!profile || profile->empty()) return ::testing::AssertionFailure() << "USERPROFILE is not set";
  const fs::path home = fs::weakly_canonical(base::PathFromUTF8(*profile), ec);
  const fs::path rel = at.lexically_relative(home);
  if (!rel.empty() && *rel.begin() != "..") return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << base::PathToUTF8(at) << " is not in the user's profile folder "
                                       << base::PathToUTF8(home);
}

bool MakeFifo(const std::filesystem::path&) { return false; }

int OpenFifoWriter(const std::filesystem::path&) { return -1; }

bool DeathTestsFork() { return false; }

void KillSelf() {
  // The exit code must stay the one KilledSelf expects, as no signal tells this end apart.
  TerminateProcess(GetCurrentProcess(), 137);
  ExitProcess(137);
}

std::function<bool(int)> KilledSelf() { return ::testing::ExitedWithCode(137); }

}  // namespace testkit
