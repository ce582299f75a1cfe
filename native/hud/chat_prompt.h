// The chat prompt's typing: the draft after a frame's typed text and keys.
#pragma once

#include <string>
#include <string_view>

#include "native/window/input.h"

namespace hud {

// The longest draft, in runes.
inline constexpr size_t DraftRunes = 200;

// The draft followed by the typed text, its last rune removed when
// Backspace is pressed (also a rune typed in the same frame), cut to its
// first 200 runes.
std::string chatTyped(std::string_view draft, std::string_view typed, const window::KeySet& pressed);

}  // namespace hud
