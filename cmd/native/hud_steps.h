// The input cascade's layers of the banner circle and of the item and level
// dialogs, which the game's side of those screens defines, and the frames
// of the windows the HUD shell runs with what the game knows.
#pragma once

#include "cmd/native/game.h"

// The level-up dialog; true while it held the frame.
bool jobLevelInput(game& g, const window::Input& in);
// The item dialog; true while it held the frame.
bool captureItemDialog(game& g);
// The circle's menu while it is open.
bool circleMenuInput(game& g, const window::Input& in);
// Banner point (u, o) is on what the circle shows.
bool circleHit(const game& g, double u, double o);

// The emote popup's frame: its learned emotes, facing and disabled state
// from the snapshot, the sit-down button's looks, and the requests it sends.
ui::Outcome emoteFrame(game& g, ui::Frame& f, emote::Requests& r);
// The chat options of this frame; when they changed since the last frame
// the log's status is cleared, so that it is laid out again.
hud::ChatOptions chatLayoutOptions(game& g);
