// Percent-encoding of URL path segments and query components.
#include "internal/base/url.h"

#include "internal/base/format.h"
#include "internal/base/hex.h"

namespace base {
namespace {

Result<std::string> unescape(std::string_view s, bool plusIsSpace) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '%') {
      int hi = i + 1 < s.size() ? HexDigit(s[i + 1]) : -1;
      int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) return Failf("invalid URL escape %q", s.substr(i, 3));
      out += char(hi << 4 | lo);
      i += 2;
    } else if (c == '+' && plusIsSpace) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

bool unreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '~';
}

// Characters a path segment may carry as they are: the unreserved ones and
// the sub-delimiters that have no meaning inside one segment.
bool pathSafe(char c) {
  switch (c) {
    case '$': case '&': case '+': case ',': case ':': case ';': case '=': case '@':
      return true;
    default:
      return unreserved(c);
  }
}

template <class Keep>
std::string escape(std::string_view s, bool spaceAsPlus, Keep keep) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.size());
  for (unsigned char c : s) {
    if (keep(char(c))) {
      out += char(c);
    } else if (c == ' ' && spaceAsPlus) {
      out += '+';
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 0x0F];
    }
  }
  return out;
}

}  // namespace

Result<std::string> PathUnescape(std::string_view s) { return unescape(s, false); }
Result<std::string> QueryUnescape(std::string_view s) { return unescape(s, true); }
std::string PathEscape(std::string_view s) { return escape(s, false, pathSafe); }
std::string QueryEscape(std::string_view s) { return escape(s, true, unreserved); }

}  // namespace base
