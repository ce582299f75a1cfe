// Reading packet fields: splitting at a separator, strict decimal numbers
// (ASCII digits only, no sign, no blanks, within a number of bits) and
// lists of signed numbers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/strings.h"

namespace online {

// At most n pieces (n >= 1): the last keeps any further separators.
std::vector<std::string_view> splitAtMost(std::string_view s, char sep, size_t n);

// The texts that are not empty, joined with single blanks.
std::string joinNonEmpty(const std::vector<std::string>& texts);

// head followed by the numbers in decimal, sep between them.
std::string join(std::string_view head, std::initializer_list<int64_t> numbers, char sep);

// The value of a text made only of decimal digits that is below 2^bits
// (bits 1 to 63); nothing otherwise.
std::optional<int64_t> unsignedDecimal(std::string_view s, int bits = 63);

// Splits text at sep into exactly as many signed decimal numbers as there
// are destinations and writes each as soon as it is read: on a bad piece
// the destinations before it are already written. Callers that must not
// keep part of a list parse into temporaries.
bool parseNumbers(std::string_view text, char sep, std::initializer_list<int64_t*> dest);

}  // namespace online
