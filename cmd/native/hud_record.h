// The game's HUD record: the banner of native/hud with the emote popup of
// native/emote beside it (the screens know nothing of each other, so the
// program joins them), and the frame that runs the popup with what the
// game knows of the character.
#pragma once

#include "native/emote/emote.h"
#include "native/hud/hud.h"
#include "native/ui/frame.h"

struct game;

// The banner is the record's only base, so the record and its banner are
// one layer of the input owner (the same address).
struct hudRecord : hud::Banner {
  emote::Popup popup;
  // The chat options the log was last laid out with; a change lays it out
  // again.
  hud::ChatOptions chatShown;
};

// The popup's frame: its learned emotes, facing and disabled state from the
// snapshot, the sit-down button's looks, and the requests it sends.
ui::Outcome emoteFrame(game& g, ui::Frame& f, emote::Requests& r);
// The chat options of this frame; when they changed since the last frame
// the log's status is cleared, so that it is laid out again.
hud::ChatOptions chatLayoutOptions(game& g);
