// Strict number parsing: the whole text must be the number.
//
// Decimal integers take an optional "+" or "-"; no spaces, no base prefix.
// Out of range is an error ("value out of range"), a text that is no number
// is an error ("invalid syntax"); both name the function and the text, as in
// `ParseInt: parsing "12x": invalid syntax`.
#pragma once

#include <cstdint>
#include <string_view>

#include "internal/base/error.h"

namespace base {

// Sentinels found with Is() through the wrapping.
const Error& ErrSyntax();
const Error& ErrRange();

Result<int64_t> ParseInt(std::string_view s);  // signed 64-bit
Result<int32_t> ParseInt32(std::string_view s);
Result<int8_t> ParseInt8(std::string_view s);
Result<uint64_t> ParseUint(std::string_view s);  // no sign allowed but "+"
Result<uint32_t> ParseUint32(std::string_view s);
Result<uint8_t> ParseUint8(std::string_view s);

// Hexadecimal digits (either case, no "0x"), optional sign for the signed
// form, within the given number of bits (32 or 63 for values, 64 unsigned).
// bits (1 to 64) is the width of the integer type, as for int32_t: a signed
// value lies in [-2^(bits-1), 2^(bits-1)-1], an unsigned one in
// [0, 2^bits-1]. The unsigned forms take no sign.
Result<int64_t> ParseHexInt(std::string_view s, int bits);
Result<uint64_t> ParseHexUint(std::string_view s, int bits);
// Hexadecimal that saturates at the largest value of `bits` instead of
// failing on overflow; still an error on a bad digit or empty text.
Result<uint64_t> ParseHexSaturating(std::string_view s, int bits);
// A signed decimal (optional "+" or "-") that saturates at the 64-bit
// limits instead of failing on overflow; still an error on a bad digit or
// empty text.
Result<int64_t> ParseIntSaturating(std::string_view s);

// Decimal floats ("1.5", "-2e3", ".5", "inf" and "nan" refused unless
// allowSpecial); a finite text whose value overflows is a range error.
Result<double> ParseFloat(std::string_view s, bool allowSpecial = false);

// Lenient forms used by packet readers: the number, or fallback when the
// text is no number of the range.
int64_t AtoiOr(std::string_view s, int64_t fallback);

}  // namespace base
