/*
 * Compares a path's nine permission bits with 0700 for a folder and 0600 for anything else;
 * set-uid, set-gid and sticky bits are masked off.
 */
#include <sys/stat.h>

#include "testkit/private_files.h"

namespace testkit {

::testing::AssertionResult OwnerOnly(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return ::testing::AssertionFailure() << path << " cannot be read";
  const unsigned want = S_ISDIR(st.st_mode) ? 0700 : 0600;
  const unsigned mode = st.st_mode & 0777;
  if (mode == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << " has mode 0" << std::oct << mode << ", not 0" << want;
}

}  // namespace testkit
