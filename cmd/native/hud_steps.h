// The input cascade's steps of the banner circle and of the item and level
// dialogs, which the game's side of those screens defines.
#pragma once

#include "cmd/native/game.h"

// Step 2: the level-up dialog; true while it held the frame.
bool jobLevelInput(game& g, const window::Input& in);
// Step 3: the item dialog; true while it held the frame.
bool captureItemDialog(game& g);
// Step 14: the circle's menu while it is open.
bool circleMenuInput(game& g, const window::Input& in);
// Step 27: banner point (u, o) is on what the circle shows.
bool circleHit(const game& g, double u, double o);
