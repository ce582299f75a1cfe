// Strict number parsing: the whole text is the number, errors name the
// function and the text and wrap the ErrSyntax/ErrRange sentinels.
#include "internal/base/parse.h"

#include <charconv>
#include <limits>
#include <optional>

#include "internal/base/format.h"
#include "internal/base/hex.h"

namespace base {

const Error& ErrSyntax() {
  static const Error e = Error::New("invalid syntax");
  return e;
}

const Error& ErrRange() {
  static const Error e = Error::New("value out of range");
  return e;
}

namespace {

std::unexpected<Error> syntaxError(std::string_view fn, std::string_view s) {
  return Failf("%s: parsing %q: %w", fn, s, ErrSyntax());
}

std::unexpected<Error> rangeError(std::string_view fn, std::string_view s) {
  return Failf("%s: parsing %q: %w", fn, s, ErrRange());
}

// A hex letter counts 10 or more and so is no digit in base 10: it becomes -1, which readDigits
// refuses.
int digitValue(char c, int base) {
  int d = HexDigit(c);
  return d < base ? d : -1;
}

struct magnitude {
  uint64_t value;
  bool overflow;  // the digits exceed 64 bits; value is then meaningless
};

// Reads a non-empty run of digits that must make up the whole text.
std::optional<magnitude> readDigits(std::string_view s, int base) {
  // Once parseSigned has taken off the sign, "", "+" and "-" are all empty here and become syntax
  // errors.
  if (s.empty()) return std::nullopt;
  magnitude m{0, false};
  constexpr uint64_t max = std::numeric_limits<uint64_t>::max();
  for (char c : s) {
    int d = digitValue(c, base);
    if (d < 0) return std::nullopt;
    // The scan goes on after an overflow so that a bad character further on still makes a syntax
    // error, not a range error.
    if (m.overflow) continue;
    // Tested before multiplying, since unsigned arithmetic would wrap unnoticed. In base 10 the
    // value 1844674407370955161 can still take a 5, giving 2^64 - 1, but a 6 lowers the bound to
    // 1844674407370955160 and counts as overflow.
    if (m.value > (max - uint64_t(d)) / uint64_t(base)) {
      m.overflow = true;
    } else {
      m.value = m.value * uint64_t(base) + uint64_t(d);
    }
  }
  return m;
}

Result<int64_t> parseSigned(std::string_view fn, std::string_view s, int base, int bits) {
  // Keeps the shift by bits - 1 below defined: shifting a 64-bit value by a negative count or by
  // 64 is not.
  if (bits < 1 || bits > 64) return Failf("%s: invalid bit size %d", fn, bits);
  std::string_view body = s;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  auto m = readDigits(body, base);
  if (!m) return syntaxError(fn, s);
  // The largest magnitude: 2^(bits-1) - 1, or 2^(bits-1) below zero.
  uint64_t limit = (uint64_t(1) << (bits - 1)) - (negative ? 0 : 1);
  // With 8 bits the limit is 127, or 128 after a minus, so "-128" passes and "128" is a range
  // error.
  if (m->overflow || m->value > limit) return rangeError(fn, s);
  // Negation in unsigned arithmetic, so that the most negative value fits.
  return negative ? int64_t(~m->value + 1) : int64_t(m->value);
}

uint64_t maxUnsigned(int bits) { return bits == 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t(1) << bits) - 1; }

// A minus is never stripped here, so "-1" is a syntax error, not a range error. With saturate only
// a value too large is replaced by the maximum; malformed text still fails.
Result<uint64_t> parseUnsigned(std::string_view fn, std::string_view s, int base, int bits, bool allowPlus,
                               bool saturate) {
  if (bits < 1 || bits > 64) return Failf("%s: invalid bit size %d", fn, bits);
  std::string_view body = s;
  if (allowPlus && !body.empty() && body[0] == '+') body.remove_prefix(1);
  auto m = readDigits(body, base);
  if (!m) return syntaxError(fn, s);
  uint64_t max = maxUnsigned(bits);
  if (m->overflow || m->value > max) {
    if (saturate) return max;
    return rangeError(fn, s);
  }
  return m->value;
}

// Checks the decimal float syntax and estimates the decimal exponent of the
// value, which tells an overflow from an underflow when conversion fails.
std::optional<int64_t> floatShape(std::string_view s) {
  size_t i = 0;
  auto isDigit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
  int64_t intDigits = 0, leadingFractionZeros = 0;
  bool seenNonZero = false, anyDigit = false;
  for (; isDigit(i); ++i) {
    anyDigit = true;
    if (s[i] != '0') seenNonZero = true;
    if (seenNonZero) ++intDigits;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    for (; isDigit(i); ++i) {
      anyDigit = true;
      if (s[i] != '0') seenNonZero = true;
      if (!seenNonZero) ++leadingFractionZeros;
    }
  }
  // "5." and ".5" pass, while "." and ".e5" have no digit before the exponent and are refused.
  if (!anyDigit) return std::nullopt;
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (!isDigit(i)) return std::nullopt;
    for (; isDigit(i); ++i) {
      // Further digits are still consumed but no longer added, so the exponent stays below 10^10
      // and cannot overflow however long the text is.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;
  // A value other than zero lies below 10 to this power: "123.4" gives 3, "0.001" gives -2 and
  // "1e400" gives 401.
  return (intDigits > 0 ? intDigits : -leadingFractionZeros) + exponent;
}

bool equalFoldASCII(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

Result<int64_t> ParseInt(std::string_view s) { return parseSigned("ParseInt", s, 10, 64); }

Result<int32_t> ParseInt32(std::string_view s) {
  TRY_ASSIGN(int64_t v, parseSigned("ParseInt32", s, 10, 32));
  return int32_t(v);
}

Result<int8_t> ParseInt8(std::string_view s) {
  TRY_ASSIGN(int64_t v, parseSigned("ParseInt8", s, 10, 8));
  return int8_t(v);
}

Result<uint64_t> ParseUint(std::string_view s) { return parseUnsigned("ParseUint", s, 10, 64, true, false); }

Result<uint32_t> ParseUint32(std::string_view s) {
  TRY_ASSIGN(uint64_t v, parseUnsigned("ParseUint32", s, 10, 32, true, false));
  return uint32_t(v);
}

Result<uint8_t> ParseUint8(std::string_view s) {
  TRY_ASSIGN(uint64_t v, parseUnsigned("ParseUint8", s, 10, 8, true, false));
  return uint8_t(v);
}

// The digits are a magnitude, not a bit pattern: at 8 bits "-80" is -128, while "80" is 128 and
// out of range.
Result<int64_t> ParseHexInt(std::string_view s, int bits) { return parseSigned("ParseHexInt", s, 16, bits); }

Result<uint64_t> ParseHexUint(std::string_view s, int bits) {
  return parseUnsigned("ParseHexUint", s, 16, bits, false, false);
}

Result<uint64_t> ParseHexSaturating(std::string_view s, int bits) {
  return parseUnsigned("ParseHexSaturating", s, 16, bits, false, true);
}

// Clamps to the end of the range on the side of the sign, so "-9223372036854775809" gives the
// smallest int64_t; text that is no number is still an error.
Result<int64_t> ParseIntSaturating(std::string_view s) {
  std::string_view body = s;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  auto m = readDigits(body, 10);
  if (!m) return syntaxError("ParseIntSaturating", s);
  const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
  if (m->overflow || m->value > limit) {
    return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
  return negative ? int64_t(~m->value + 1) : int64_t(m->value);
}

Result<double> ParseFloat(std::string_view s, bool allowSpecial) {
  // The sign is taken off here because std::from_chars accepts no plus.
  std::string_view body = s;
  bool negative = false;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  constexpr double inf = std::numeric_limits<double>::infinity();
  if (allowSpecial) {
    if (equalFoldASCII(body, "inf") || equalFoldASCII(body, "infinity")) return negative ? -inf : inf;
    // Equal sizes mean that no sign was taken off, so "+nan" falls through to floatShape and is a
    // syntax error.
    if (body.size() == s.size() && equalFoldASCII(body, "nan")) {
      return std::numeric_limits<double>::quiet_NaN();
    }
  }
  // Runs before std::from_chars, which would itself accept "inf" and "nan" even where allowSpecial
  // is false.
  auto shape = floatShape(body);
  if (!shape) return syntaxError("ParseFloat", s);
  double v = 0;
  auto r = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small to be told from zero is zero; too large is an error.
    if (*shape > 0) return rangeError("ParseFloat", s);
    // "1e-400" has shape -399 and becomes zero; "1e400" has shape 401 and was refused above.
    v = 0;
  } else if (r.ec != std::errc() || r.ptr != body.data() + body.size()) {
    return syntaxError("ParseFloat", s);
  }
  return negative ? -v : v;
}

// The fallback also replaces a number outside int64_t, not just malformed text.
int64_t AtoiOr(std::string_view s, int64_t fallback) {
  auto v = ParseInt(s);
  return v ? *v : fallback;
}

}  // namespace base
