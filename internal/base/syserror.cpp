/*
 * Turns an errno value into error text and, in SysError, into an Error whose kind lets callers
 * tell a missing file from other failures.
 */
#include "internal/base/syserror.h"

#include <cerrno>

#include <cctype>
#include <cstring>

#include "internal/base/system.h"

namespace base {

std::string ErrnoText(int err) {
  // Unlike strerror, this shares no buffer between threads.
  std::string s = sys::ErrorText(err);
  // The cast matters: std::tolower is undefined for negative char values other than EOF.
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
