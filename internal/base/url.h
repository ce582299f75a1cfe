// URLs: the escaping of path segments and query components, and the parsing
// of a URL reference into its parts with its normalised form.
#pragma once

#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace base {

// "%41" -> "A"; a bad "%" escape is an error (`invalid URL escape "%zz"`).
Result<std::string> PathUnescape(std::string_view s);
// As PathUnescape, and "+" becomes a space.
Result<std::string> QueryUnescape(std::string_view s);
std::string PathEscape(std::string_view s);
std::string QueryEscape(std::string_view s);

// A URL reference split into its parts (scheme ":" "//" user "@" host ":"
// port path "?" query "#" fragment). Scheme and host are lower case; Path
// is unescaped; Query and Fragment stay escaped as written.
struct URL {
  std::string Scheme;
  // Whether the reference has an authority ("//" after the scheme).
  bool Authority = false;
  // The user information before "@", escaped as written; HasUser tells an
  // empty one ("http://@host") from none.
  std::string User;
  bool HasUser = false;
  // The host name or bracketed IPv6 address, without the port.
  std::string Host;
  // Digits only; empty for none.
  std::string Port;
  std::string Path;
  std::string Query;
  bool HasQuery = false;
  std::string Fragment;
  bool HasFragment = false;

  // The normalised form: the parts joined again, the path escaped anew.
  std::string String() const;
};

// Parses an absolute URL or a relative reference. Control characters,
// spaces, bad "%" escapes, a bad scheme, host or port are errors
// ("parse %q: <reason>").
Result<URL> ParseURL(std::string_view s);

}  // namespace base
