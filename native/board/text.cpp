/*
 * Cuts text into views of the caller's buffer, which must outlive them, and reads integers with a
 * fallback of 0.
 */
#include "native/board/text.h"

#include "internal/base/parse.h"

namespace board {

std::vector<std::string_view> splitN(std::string_view text, char sep, size_t n) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < n) {
    size_t at = text.find(sep);
    if (at == std::string_view::npos) break;
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  // Empty text still gives one empty part.
  parts.push_back(text);
  return parts;
}

int64_t number(std::string_view text) { return base::AtoiOr(text, 0); }

}  // namespace board
