// The frames of the windows the HUD shell runs with what the game knows.
#pragma once

#include "cmd/native/game.h"

// The emote popup's frame: its learned emotes, facing and disabled state
// from the snapshot, the sit-down button's looks, and the requests it sends.
ui::Outcome emoteFrame(game& g, ui::Frame& f, emote::Requests& r);

