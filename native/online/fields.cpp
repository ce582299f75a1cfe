// Packet field splitting and strict decimal numbers.
#include "native/online/fields.h"

#include "internal/base/parse.h"

namespace online {

std::string joinNonEmpty(const std::vector<std::string>& texts) {
  std::string out;
  for (const auto& t : texts) {
    // Skipped before the blank is added, so an empty text leaves no double blank.
    if (t.empty()) continue;
    if (!out.empty()) out += ' ';
    out += t;
  }
  return out;
}

std::optional<int64_t> unsignedDecimal(std::string_view s, int bits) {
  // Without this an empty text would pass the loop and read as 0.
  if (s.empty()) return std::nullopt;
  const uint64_t limit = uint64_t(1) << bits;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + uint64_t(c - '0');
    if (v >= limit) return std::nullopt;
  }
  return int64_t(v);
}

bool parseNumbers(std::string_view text, char sep, std::initializer_list<int64_t*> dest) {
  auto pieces = base::Split(text, sep);
  // A wrong count is refused before anything is written to the destinations.
  if (pieces.size() != dest.size()) return false;
  auto out = dest.begin();
  for (std::string_view piece : pieces) {
    auto v = base::ParseInt(piece);
    if (!v) return false;
    **out++ = *v;
  }
  return true;
}

// No separator follows the head: "A" with 1 and 2 and ';' gives "A1;2".
std::string join(std::string_view head, std::initializer_list<int64_t> numbers, char sep) {
  std::string out(head);
  bool first = true;
  for (int64_t n : numbers) {
    if (!first) out += sep;
    out += std::to_string(n);
    first = false;
  }
  return out;
}

// "a|b|c" with n = 2 gives "a" and "b|c". The pieces are views into s and live no longer than its
// text.
std::vector<std::string_view> splitAtMost(std::string_view s, char sep, size_t n) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < n) {
    size_t at = s.find(sep);
    if (at == std::string_view::npos) break;
    out.push_back(s.substr(0, at));
    s.remove_prefix(at + 1);
  }
  // Runs even for an empty text, so callers can read the first piece without a check.
  out.push_back(s);
  return out;
}

}  // namespace online
