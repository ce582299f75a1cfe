// The account's characters as the game server lists them during the
// character selection.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace online {

struct Character {
  int64_t ID = 0;
  int64_t Level = 0;
  // 0 when the roster entry has none.
  int64_t GFX = 0;
  // GFX / 10 and GFX % 10.
  int64_t Class = 0;
  int64_t Sex = 0;
  std::string Name;
  // 24-bit RGB; -1 for a colour not given.
  std::array<int64_t, 3> Colors{-1, -1, -1};
  std::array<int64_t, 5> Accessories{};
  // The level from which deleting needs the secret answer; 0 when the
  // server gave none (then 20).
  int64_t DeleteAnswerLevel = 0;

  // Whether deleting this character needs the answer to the account's
  // secret question.
  bool NeedsDeleteAnswer(std::string_view question) const;
  friend bool operator==(const Character&, const Character&) = default;
};

// The roster of a roster answer (the text after "ALK").
base::Result<std::vector<Character>> parseRoster(std::string_view text);

}  // namespace online
