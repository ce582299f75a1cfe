/*
 * Reads file contents and modes back, reporting failure as an ordinary value.
 */
#include "cmd/quillane/testing/files.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace quillane {

std::string readBack(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

unsigned permissionBits(const std::filesystem::path& path) {
  struct stat st {};
  // An entry that cannot be examined gives 0, as mode 0000 would.
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

}  // namespace quillane
