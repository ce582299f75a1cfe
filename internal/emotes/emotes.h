// The emote table shared by the session, the chat commands, the emote popup
// and the emote poses: 22 slots of French label and chat command, numbered
// as the protocol numbers the emotes. Slot 1 is sitting; slots 0, 17, 18 and
// 20 are empty. The table is constant.
#pragma once

#include <cstdint>
#include <string_view>

namespace emotes {

inline constexpr int Slots = 22;
// Bit n - 1 for every known emote n: 1 to 16, 19 and 21.
inline constexpr uint32_t KnownMask = 0x14FFFF;

struct Entry {
  // Shown in the emote popup and the chat.
  std::string_view Label;
  // Typed after "/".
  std::string_view Command;
};

// 1 << (id - 1) for a known emote, else 0.
uint32_t Bit(int64_t id);
// The label and command of a known emote; both empty otherwise.
Entry Lookup(int64_t id);
// The first slot whose command equals word (without its "/") under simple
// case folding; 0 when none does.
int Command(std::string_view word);

}  // namespace emotes
