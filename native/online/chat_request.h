// What the player types into the chat prompt, turned into the packet that
// goes to the server, and the item markers of chat lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "internal/base/error.h"

namespace online {

// The packet for a typed text: a message ("BM<channel>|<text>|"), an emote
// ("eU<id>"), an ignore request ("cI+name", "cI-name") or the soul release
// ("GF"). Touches no state.
base::Result<std::string> chatRequest(std::string_view typed);

// Whether text names exactly the items 0 to n - 1 with markers "°<k>"
// (every one at least once, none beyond, no leading zeros); n is 1 to 100.
bool validMarkers(std::string_view text, size_t n);

// Valid UTF-8 without "|" and without control characters (C0, DEL, C1).
bool plainChatText(std::string_view s);

// Whether s holds a control character U+0000-U+001F or U+007F-U+009F;
// invalid UTF-8 counts as one.
bool hasControl(std::string_view s);

}  // namespace online
