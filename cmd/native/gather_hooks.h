// What the actor skins take from the gathering poses: the frames of the
// gathering pose added to an animated exploration skin.
#pragma once

#include "cmd/native/skins.h"

struct game;

// Appends the gathering pose of the skin's look to its gather lists.
void addGather(game& g, skin& s, const tileMaker& tile, const appearance& look);
