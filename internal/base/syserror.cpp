#include "internal/base/syserror.h"

#include <cctype>
#include <cstring>

namespace base {

std::string ErrnoText(int err) {
  char buf[256];
  // The GNU strerror_r returns its text, possibly not in buf; unlike
  // strerror it shares no buffer between threads.
  std::string s = strerror_r(err, buf, sizeof buf);
  if (!s.empty()) s[0] = char(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace base
