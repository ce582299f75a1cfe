// Small text helpers of the board's readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace board {

// The parts of text between the separators; with limit n > 0 at most n
// parts, the last holding the rest of the text.
std::vector<std::string_view> split(std::string_view text, char sep, size_t limit = 0);

// A decimal integer, 0 for a text that is not one.
int64_t number(std::string_view text);

}  // namespace board
