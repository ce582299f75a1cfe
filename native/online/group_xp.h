// Printing the experience amounts of monster groups.
#pragma once

#include <cstdint>
#include <string>

namespace online {

// The decimal text with a space before each group of three digits counted
// from the right: 1234567 gives "1 234 567", -1234 "-1 234".
std::string GroupDigits(int64_t n);

}  // namespace online
