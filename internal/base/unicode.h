// Unicode character classes and simple case mapping, per code point.
#pragma once

#include <string>
#include <string_view>

namespace base {

// General category groups.
enum class Category {
  Letter,
  Mark,
  Number,
  Punctuation,
  Symbol,
  Separator,
  Other,
};

Category CategoryOf(char32_t r);
// The two-letter general category ("Lu", "Nd", "Zs", "Cc", ...).
std::string_view CategoryName(char32_t r);

bool IsLetter(char32_t r);
bool IsDigit(char32_t r);   // Nd
bool IsNumber(char32_t r);  // N*
bool IsUpper(char32_t r);
bool IsLower(char32_t r);
bool IsPunct(char32_t r);
bool IsMark(char32_t r);
bool IsSymbol(char32_t r);
// The White_Space property.
bool IsSpace(char32_t r);
// Cc: C0 and C1 controls.
bool IsControl(char32_t r);
// Letters, marks, numbers, punctuation, symbols and the ASCII space.
bool IsPrint(char32_t r);
// IsPrint plus the other space separators (Zs).
bool IsGraphic(char32_t r);

// Simple (one code point) case mappings.
char32_t ToLower(char32_t r);
char32_t ToUpper(char32_t r);
char32_t ToTitle(char32_t r);
// The simple case folding of r: the canonical member of its case orbit.
char32_t SimpleFold(char32_t r);

// Whole-text forms, rune by rune; invalid bytes are kept as they are.
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);
// Equality under simple case folding.
bool EqualFold(std::string_view a, std::string_view b);
// Trims White_Space runes from both ends.
std::string_view TrimSpace(std::string_view s);

}  // namespace base
