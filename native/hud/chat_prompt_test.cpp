#include "native/hud/chat_prompt.h"

#include <gtest/gtest.h>

#include "native/window/keys.h"

namespace hud {
namespace {

TEST(ChatTyped, TypedTextBackspaceAndTheCut) {
  window::KeySet none, back;
  back.Add(window::key::Backspace);
  struct testCase {
    const char* name;
    std::string draft, typed;
    bool backspace;
    std::string want;
  } cases[] = {
      {"typed text", "bon", "jour", false, "bonjour"},
      {"backspace", "bonjour", "", true, "bonjou"},
      {"backspace after text of the frame", "bon", "jé", true, "bonj"},
      {"a two-byte rune goes whole", "café", "", true, "caf"},
      {"empty draft", "", "", true, ""},
      {"200 runes kept", std::string(199, 'a'), "éé", false, std::string(199, 'a') + "é"},
  };
  for (const testCase& c : cases) {
    EXPECT_EQ(chatTyped(c.draft, c.typed, c.backspace ? back : none), c.want) << c.name;
  }
}

}  // namespace
}  // namespace hud
