// Splitting and replacing in plain byte strings, for the readers of the
// game's delimited texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace base {

// Every piece of s between separators, empty ones kept: "a,,b," gives
// "a", "", "b", "" and "" gives one empty piece. The pieces view s.
std::vector<std::string_view> Split(std::string_view s, char sep);

// The words of s: the runs between runs of Unicode white space, none for a
// blank text. The words view s.
std::vector<std::string_view> Fields(std::string_view s);

// s with every non-overlapping from, left to right, replaced by to; an
// empty from leaves s as it is.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

}  // namespace base
