/*
 * Classifies code points and maps their case through utf8proc's tables, then builds the whole-text
 * forms on those per-rune answers. The class tests reduce to one category lookup, except for the
 * white space test, which has its own list. Values above MaxRune are answered here and never reach
 * utf8proc. The text forms walk UTF-8 rune by rune, and nothing is kept between calls.
 */
#include "internal/base/unicode.h"

#include <utf8proc.h>

#include "internal/base/utf8.h"

namespace base {
namespace {

// The guard comes before the cast: 0xFFFFFFFF would turn into -1 as a signed code point. Such
// values count as unassigned.
utf8proc_category_t cat(char32_t r) {
  if (r > MaxRune) return UTF8PROC_CATEGORY_CN;
  return utf8proc_category(utf8proc_int32_t(r));
}

}  // namespace

Category CategoryOf(char32_t r) {
  switch (cat(r)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO: return Category::Letter;
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME: return Category::Mark;
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO: return Category::Number;
    case UTF8PROC_CATEGORY_PC:
    case UTF8PROC_CATEGORY_PD:
    case UTF8PROC_CATEGORY_PS:
    case UTF8PROC_CATEGORY_PE:
    case UTF8PROC_CATEGORY_PI:
    case UTF8PROC_CATEGORY_PF:
    case UTF8PROC_CATEGORY_PO: return Category::Punctuation;
    case UTF8PROC_CATEGORY_SM:
    case UTF8PROC_CATEGORY_SC:
    case UTF8PROC_CATEGORY_SK:
    case UTF8PROC_CATEGORY_SO: return Category::Symbol;
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP: return Category::Separator;
    // Controls, format characters, surrogates, private use and unassigned code points all end
    // here.
    default: return Category::Other;
  }
}

// The guard must give the same answer as cat, so that name and group agree. The view points at
// utf8proc's static text and does not expire.
std::string_view CategoryName(char32_t r) {
  if (r > MaxRune) return "Cn";
  return utf8proc_category_string(utf8proc_int32_t(r));
}

bool IsLetter(char32_t r) { return CategoryOf(r) == Category::Letter; }
// Asks for the exact category, not the group: U+00BD (No) is a number but no digit.
bool IsDigit(char32_t r) { return cat(r) == UTF8PROC_CATEGORY_ND; }
bool IsNumber(char32_t r) { return CategoryOf(r) == Category::Number; }
// A titlecase letter such as U+01C5 (Lt) is neither upper nor lower, yet IsLetter holds for it.
bool IsUpper(char32_t r) { return cat(r) == UTF8PROC_CATEGORY_LU; }
bool IsLower(char32_t r) { return cat(r) == UTF8PROC_CATEGORY_LL; }
bool IsPunct(char32_t r) { return CategoryOf(r) == Category::Punctuation; }
bool IsMark(char32_t r) { return CategoryOf(r) == Category::Mark; }
bool IsSymbol(char32_t r) { return CategoryOf(r) == Category::Symbol; }
bool IsControl(char32_t r) { return cat(r) == UTF8PROC_CATEGORY_CC; }

// Categories cannot decide this: tab and U+0085 are controls (Cc), and U+200B, just past the range
// below, is a format character.
bool IsSpace(char32_t r) {
  switch (r) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return r >= 0x2000 && r <= 0x200A;
  }
}

bool IsPrint(char32_t r) {
  // The space is a Separator and would fail the switch.
  if (r == ' ') return true;
  switch (CategoryOf(r)) {
    case Category::Letter:
    case Category::Mark:
    case Category::Number:
    case Category::Punctuation:
    case Category::Symbol: return true;
    default: return false;
  }
}

// Line and paragraph separators (Zl, Zp) stay out, so U+2028 is not graphic.
bool IsGraphic(char32_t r) { return IsPrint(r) || cat(r) == UTF8PROC_CATEGORY_ZS; }

char32_t ToLower(char32_t r) { return r > MaxRune ? r : char32_t(utf8proc_tolower(utf8proc_int32_t(r))); }
char32_t ToUpper(char32_t r) { return r > MaxRune ? r : char32_t(utf8proc_toupper(utf8proc_int32_t(r))); }
char32_t ToTitle(char32_t r) { return r > MaxRune ? r : char32_t(utf8proc_totitle(utf8proc_int32_t(r))); }

char32_t SimpleFold(char32_t r) {
  if (r > MaxRune) return r;
  // The full folding of r; when it is one code point it is also the simple
  // folding. Multi-code-point foldings (the dotted capital I, sharp s) have
  // a simple folding only where lower case maps back to r.
  utf8proc_int32_t out[8];
  // Demanded by the call, but used for grapheme breaks, which the flags do not ask for.
  int last = 0;
  utf8proc_ssize_t n = utf8proc_decompose_char(utf8proc_int32_t(r), out, 8, UTF8PROC_CASEFOLD, &last);
  if (n == 1) return char32_t(out[0]);
  // U+1E9E folds in full to "ss". Sharp s itself falls through to the last return unchanged, so
  // the two compare equal.
  if (r == 0x1E9E) return 0xDF;
  char32_t lower = ToLower(r);
  if (lower != r && ToUpper(lower) == r) return lower;
  return r;
}

namespace {
template <class F>
std::string mapRunes(std::string_view s, F f) {
  std::string out;
  // A first guess, not a bound: a mapped rune may take a different number of bytes.
  out.reserve(s.size());
  for (auto [r, at, size] : Runes(s)) {
    // Size 1 marks an undecodable byte; a real U+FFFD in the text takes three bytes and is mapped
    // like any other rune.
    if (r == RuneError && size == 1) {
      out += s[at];
    } else {
      AppendRune(out, f(r));
    }
  }
  return out;
}
}  // namespace

std::string ToLower(std::string_view s) {
  // The lambda picks the per-rune overload; the bare name would be ambiguous as a template
  // argument.
  return mapRunes(s, [](char32_t r) { return ToLower(r); });
}
std::string ToUpper(std::string_view s) {
  return mapRunes(s, [](char32_t r) { return ToUpper(r); });
}

bool EqualFold(std::string_view a, std::string_view b) {
  // Each text has its own index because equal runes can differ in length: k is one byte, U+212A
  // three.
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    Decoded x = DecodeRune(a, i), y = DecodeRune(b, j);
    if (x.rune != y.rune && SimpleFold(x.rune) != SimpleFold(y.rune)) return false;
    i += x.size;
    j += y.size;
  }
  // Both must be used up: "abc" against "ab" leaves the loop with i at 2 of 3.
  return i == a.size() && j == b.size();
}

// The result is a view into s and lives no longer than its bytes.
std::string_view TrimSpace(std::string_view s) {
  size_t b = 0;
  while (b < s.size()) {
    Decoded d = DecodeRune(s, b);
    if (!IsSpace(d.rune)) break;
    b += d.size;
  }
  size_t e = s.size();
  // Stopping at b keeps an all-space text from being trimmed twice; it yields an empty view.
  while (e > b) {
    Decoded d = DecodeLastRune(s, e);
    if (!IsSpace(d.rune)) break;
    e -= d.size;
  }
  return s.substr(b, e - b);
}

}  // namespace base
