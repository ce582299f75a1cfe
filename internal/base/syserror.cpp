#include "internal/base/syserror.h"

#include <cerrno>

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

Error SysError(std::string_view what, int err) {
  std::string text(what);
  text += ": ";
  text += ErrnoText(err);
  return Error::New(std::move(text), err == ENOENT ? ErrorKind::NotFound : ErrorKind::Other);
}

}  // namespace base
