// Small text helpers of the board's readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace board {

// At most n parts of text between the separators (n > 0), the last holding
// the rest of the text: the later fields of a record may hold the
// separator themselves. base::Split gives every part.
std::vector<std::string_view> splitN(std::string_view text, char sep, size_t n);

// A decimal integer, 0 for a text that is not one.
int64_t number(std::string_view text);

}  // namespace board
