// The index 0-7 of a chat channel, which picks the channel's row colour and
// its mute flag in the HUD.
#pragma once

#include <string_view>

namespace hud {

// The index of a channel text; -1 for an empty text or one that names no
// channel. "%" is the guild channel.
int chatChannel(std::string_view channel);

}  // namespace hud
