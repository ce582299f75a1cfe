/*
 * Split and ReplaceAll look for the next match, hand on the text before it and cut both off the
 * front of s, while Fields walks s rune by rune and remembers where the current word starts.
 */
#include "internal/base/strings.h"

#include "internal/base/unicode.h"
#include "internal/base/utf8.h"

namespace base {

std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  for (;;) {
    size_t at = s.find(sep);
    out.push_back(s.substr(0, at));
    // With no separator left, substr has taken the whole rest; returning here also keeps at + 1
    // from wrapping to 0.
    if (at == std::string_view::npos) return out;
    s.remove_prefix(at + 1);
  }
}

std::vector<std::string_view> Fields(std::string_view s) {
  std::vector<std::string_view> out;
  // npos means that no word is open.
  size_t start = std::string_view::npos;
  for (size_t i = 0; i < s.size();) {
    const Decoded d = DecodeRune(s, i);
    // Steps at least one byte, so the loop ends even if the decoder reports no size.
    const size_t n = d.size > 0 ? size_t(d.size) : 1;
    if (IsSpace(d.rune)) {
      if (start != std::string_view::npos) out.push_back(s.substr(start, i - start));
      start = std::string_view::npos;
    } else if (start == std::string_view::npos) {
      start = i;
    }
    i += n;
  }
  if (start != std::string_view::npos) out.push_back(s.substr(start));
  return out;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  // An empty from would match everywhere without consuming anything.
  if (from.empty()) return std::string(s);
  std::string out;
  for (;;) {
    size_t at = s.find(from);
    out.append(s.substr(0, at));
    if (at == std::string_view::npos) return out;
    out.append(to);
    s.remove_prefix(at + from.size());
  }
}

}  // namespace base
