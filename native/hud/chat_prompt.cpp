#include "native/hud/chat_prompt.h"

#include "internal/base/utf8.h"
#include "native/window/keys.h"

namespace hud {

std::string chatTyped(std::string_view draft, std::string_view typed, const window::KeySet& pressed) {
  std::string text;
  text.reserve(draft.size() + typed.size());
  text.append(draft).append(typed);
  if (pressed.Has(window::key::Backspace) && !text.empty()) {
    text.resize(text.size() - base::DecodeLastRune(text, text.size()).size);
  }
  size_t runes = 0, at = 0;
  while (at < text.size() && runes < DraftRunes) {
    at += base::DecodeRune(text, at).size;
    ++runes;
  }
  text.resize(at);
  return text;
}

}  // namespace hud
