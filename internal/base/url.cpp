// Percent-encoding of URL path segments and query components, and the
// parsing of URL references.
#include "internal/base/url.h"

#include <cctype>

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
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

// Characters a path segment may carry as they are: the unreserved ones and
// the sub-delimiters that have no meaning inside one segment.
bool pathSafe(char c) {
  switch (c) {
    case '$':
    case '&':
    case '+':
    case ',':
    case ':':
    case ';':
    case '=':
    case '@': return true;
    default: return unreserved(c);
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

bool lowerAlpha(char c) { return c >= 'a' && c <= 'z'; }
bool alpha(char c) { return lowerAlpha(c) || (c >= 'A' && c <= 'Z'); }
bool digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Whether every "%" of s starts a two-digit escape.
bool validEscapes(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    if (i + 2 >= s.size() || HexDigit(s[i + 1]) < 0 || HexDigit(s[i + 2]) < 0) return false;
    i += 2;
  }
  return true;
}

// Host characters: the unreserved ones, the sub-delimiters and escapes.
bool hostChar(char c) {
  switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case '%': return true;
    default: return unreserved(c);
  }
}

Result<> parseAuthority(std::string_view whole, std::string_view a, URL& u) {
  if (size_t at = a.rfind('@'); at != std::string_view::npos) {
    u.HasUser = true;
    u.User = std::string(a.substr(0, at));
    if (!validEscapes(u.User)) return Failf("parse %q: invalid user information", whole);
    a = a.substr(at + 1);
  }
  std::string_view host = a;
  if (a.starts_with('[')) {
    size_t close = a.find(']');
    if (close == std::string_view::npos) return Failf("parse %q: missing ']' in host", whole);
    host = a.substr(0, close + 1);
    std::string_view rest = a.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return Failf("parse %q: invalid port", whole);
      u.Port = std::string(rest.substr(1));
    }
    for (char c : host.substr(1, host.size() - 2)) {
      if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) {
        return Failf("parse %q: invalid IPv6 host", whole);
      }
    }
  } else if (size_t colon = a.rfind(':'); colon != std::string_view::npos) {
    host = a.substr(0, colon);
    u.Port = std::string(a.substr(colon + 1));
  }
  for (char c : u.Port) {
    if (!digit(c)) return Failf("parse %q: invalid port %q", whole, u.Port);
  }
  if (!host.starts_with('[')) {
    for (char c : host) {
      if (!hostChar(c)) return Failf("parse %q: invalid character %q in host name", whole, std::string(1, c));
    }
    if (!validEscapes(host)) return Failf("parse %q: invalid escape in host name", whole);
  }
  u.Host.resize(host.size());
  for (size_t i = 0; i < host.size(); ++i) u.Host[i] = lower(host[i]);
  return {};
}

}  // namespace

Result<URL> ParseURL(std::string_view s) {
  for (unsigned char c : s) {
    if (c < 0x21 || c == 0x7F) return Failf("parse %q: invalid control character or space in URL", s);
  }
  URL u;
  std::string_view rest = s;
  if (size_t hash = rest.find('#'); hash != std::string_view::npos) {
    u.HasFragment = true;
    u.Fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  if (size_t q = rest.find('?'); q != std::string_view::npos) {
    u.HasQuery = true;
    u.Query = std::string(rest.substr(q + 1));
    rest = rest.substr(0, q);
  }
  if (!validEscapes(u.Fragment) || !validEscapes(u.Query)) return Failf("parse %q: invalid URL escape", s);
  // A scheme is letters, digits, "+", "-" and "." after a first letter,
  // ended by ":" before any "/".
  size_t colon = rest.find(':');
  size_t slash = rest.find('/');
  if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) {
    std::string_view scheme = rest.substr(0, colon);
    if (scheme.empty()) return Failf("parse %q: missing protocol scheme", s);
    if (!alpha(scheme[0])) return Failf("parse %q: first path segment in URL cannot contain colon", s);
    for (char c : scheme) {
      if (!(alpha(c) || digit(c) || c == '+' || c == '-' || c == '.')) {
        return Failf("parse %q: invalid protocol scheme", s);
      }
    }
    for (char c : scheme) u.Scheme += lower(c);
    rest = rest.substr(colon + 1);
  }
  if (rest.starts_with("//")) {
    u.Authority = true;
    rest = rest.substr(2);
    size_t end = rest.find('/');
    std::string_view authority = rest.substr(0, end);
    TRY(parseAuthority(s, authority, u));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  }
  auto path = PathUnescape(rest);
  if (!path) return Failf("parse %q: %w", s, path.error());
  u.Path = std::move(*path);
  return u;
}

std::string URL::String() const {
  std::string out;
  if (!Scheme.empty()) out += Scheme + ":";
  if (Authority) {
    out += "//";
    if (HasUser) out += User + "@";
    out += Host;
    if (!Port.empty()) out += ":" + Port;
  }
  out += escape(Path, false, [](char c) { return c == '/' || pathSafe(c); });
  if (HasQuery) out += "?" + Query;
  if (HasFragment) out += "#" + Fragment;
  return out;
}

Result<std::string> PathUnescape(std::string_view s) { return unescape(s, false); }
Result<std::string> QueryUnescape(std::string_view s) { return unescape(s, true); }
std::string PathEscape(std::string_view s) { return escape(s, false, pathSafe); }
std::string QueryEscape(std::string_view s) { return escape(s, true, unreserved); }

}  // namespace base
