/*
 * Checks channel texts against their indices: two letters that share 2, texts that give -1, and a
 * pair matched at its first character.
 */
#include "native/hud/chat_channel.h"

#include <gtest/gtest.h>

namespace hud {
namespace {

TEST(ChatChannels, GuildIsThree) {
  const struct {
    const char* channel;
    int want;
  } cases[] = {{"i", 0}, {"*", 1}, {"#", 2}, {"%", 3},  {"$", 4}, {":", 7},
               {"F", 2}, {"T", 2}, {"", -1}, {"x", -1}, {"*#", 1}};
  for (const auto& c : cases) EXPECT_EQ(chatChannel(c.channel), c.want) << c.channel;
}

}  // namespace
}  // namespace hud
