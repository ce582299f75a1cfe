// HTML escaping and character-reference decoding. The named table lives in
// html_entities.inc; numeric references follow the HTML5 rules for broken
// values so that any server text decodes to valid UTF-8 for what it names.
#include "internal/base/html.h"

#include <algorithm>
#include <iterator>

#include "internal/base/hex.h"
#include "internal/base/utf8.h"

namespace base {
namespace {

struct entity {
  std::string_view name;
  std::string_view text;
};

constexpr entity entities[] = {
#include "internal/base/html_entities.inc"
};

// The longest legacy name (written without ";"), which bounds the prefix search.
constexpr size_t longestLegacyName = 6;

// Code points 0x80-0x9F that browsers read as Windows-1252; the five the
// code page leaves undefined keep their value.
constexpr char16_t windows1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const entity* findEntity(std::string_view name) {
  auto it = std::lower_bound(std::begin(entities), std::end(entities), name,
                             [](const entity& e, std::string_view n) { return e.name < n; });
  if (it == std::end(entities) || it->name != name) return nullptr;
  return it;
}

bool isAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

int digitValue(char c, bool hex) {
  int d = HexDigit(c);
  return d < (hex ? 16 : 10) ? d : -1;
}

// Decodes the numeric reference at s[at] ("&#..."); returns the bytes
// consumed, or 0 when there are no digits and the text stays as it is.
size_t numericReference(std::string_view s, size_t at, std::string& out) {
  size_t i = at + 2;
  bool hex = i < s.size() && (s[i] == 'x' || s[i] == 'X');
  if (hex) ++i;
  size_t digits = i;
  char32_t value = 0;
  for (; i < s.size(); ++i) {
    int d = digitValue(s[i], hex);
    if (d < 0) break;
    // Past the last code point the exact value no longer matters; stopping
    // the growth there keeps a long run of digits from wrapping around.
    if (value <= MaxRune) value = value * (hex ? 16 : 10) + char32_t(d);
  }
  if (i == digits) return 0;
  if (i < s.size() && s[i] == ';') ++i;
  if (value >= 0x80 && value <= 0x9F) {
    value = windows1252[value - 0x80];
  } else if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > MaxRune) {
    value = RuneError;
  }
  AppendRune(out, value);
  return i - at;
}

// Decodes the named reference at s[at] ("&name"); returns the bytes
// consumed, or 0 when no name of the table starts there.
size_t namedReference(std::string_view s, size_t at, std::string& out) {
  size_t end = at + 1;
  while (end < s.size() && isAlnum(s[end])) ++end;
  std::string_view name = s.substr(at + 1, end - at - 1);
  if (name.empty()) return 0;
  if (end < s.size() && s[end] == ';') {
    if (const entity* e = findEntity(s.substr(at + 1, end - at))) {
      out += e->text;
      return end + 1 - at;
    }
  }
  // Without a matching ";" form, the longest legacy name that begins the run
  // is the reference and the rest of the run is plain text.
  for (size_t n = std::min(name.size(), longestLegacyName); n >= 2; --n) {
    if (const entity* e = findEntity(name.substr(0, n))) {
      out += e->text;
      return n + 1;
    }
  }
  return 0;
}

}  // namespace

std::string EscapeHTML(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '\'': out += "&#39;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&#34;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeHTML(std::string_view s) {
  size_t amp = s.find('&');
  if (amp == std::string_view::npos) return std::string(s);
  std::string out(s.substr(0, amp));
  out.reserve(s.size());
  for (size_t i = amp; i < s.size();) {
    if (s[i] != '&') {
      out += s[i++];
      continue;
    }
    bool numeric = i + 1 < s.size() && s[i + 1] == '#';
    size_t used = numeric ? numericReference(s, i, out) : namedReference(s, i, out);
    if (used == 0) {
      out += '&';
      used = 1;
    }
    i += used;
  }
  return out;
}

}  // namespace base
