/*
 * Lower-cases only the first character of strerror's text: "Permission denied" becomes "permission
 * denied".
 */
#include "cmd/quillane/sys_error.h"

#include <cctype>
#include <cstring>

namespace quillane {

std::string errnoText(int err) {
  std::string s = std::strerror(err);
  if (!s.empty()) s[0] = char(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace quillane
