// Regular expressions with the syntax and semantics of the patterns written
// in the system's texts (RE2).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace base {

class Regex {
 public:
  // Compiles pattern; a bad pattern is an error naming it.
  static Result<Regex> Compile(std::string_view pattern);
  // Compiles a pattern known to be valid (built into the program); aborts otherwise.
  static Regex Must(std::string_view pattern);

  // Whether the pattern matches somewhere in s.
  bool Match(std::string_view s) const;
  // Whether the pattern matches the whole of s.
  bool FullMatch(std::string_view s) const;
  // The leftmost match and its groups (group 0 is the match); nothing when
  // there is no match. Unmatched groups are empty.
  std::optional<std::vector<std::string>> Find(std::string_view s) const;
  // The whole-text match and its groups.
  std::optional<std::vector<std::string>> FindFull(std::string_view s) const;
  int Groups() const;

 private:
  struct Impl;
  std::shared_ptr<const Impl> impl_;
};

}  // namespace base
