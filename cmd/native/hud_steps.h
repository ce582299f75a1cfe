// The input cascade's layers of the banner circle and of the item and level
// dialogs, which the game's side of those screens defines.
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
