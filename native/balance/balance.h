// The balance overlay: game data carried by the program that corrects and
// extends the SQL dumps (spell and monster names, the levels of monster
// grades, the level texts of spell ranks). Decoded once, then only read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/error.h"

namespace balance {

struct Overlay {
  std::map<int64_t, std::string> Spells;                    // spell id to name
  std::map<int64_t, std::string> Monsters;                  // monster id to name
  std::map<int64_t, std::vector<int64_t>> Levels;           // monster id to grade levels
  std::map<int64_t, std::map<int64_t, std::string>> Ranks;  // spell id to rank to level text
};

// Decodes a balance text: one JSON object whose members "spells",
// "monsters", "levels" and "ranks" are keyed by decimal integers written as
// strings. Other members are ignored, a missing one is empty.
base::Result<Overlay> Decode(std::string_view json);

// The overlay built into the program, decoded on first use. The text is
// part of the program, so a failure to decode it ends the process.
const Overlay& Builtin();

// The built-in text itself.
std::string_view builtinText();

}  // namespace balance
