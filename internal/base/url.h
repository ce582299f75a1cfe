// URL escaping helpers: path segments and query components.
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

}  // namespace base
