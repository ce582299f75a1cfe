// The party faces' source in the game record: the standing pose the world
// already loaded for a look.
#pragma once

#include "native/hud/party_faces.h"

struct game;

// The standing frame facing direction 1 of a skin loaded for the look, when
// its picture is still held; null otherwise.
const view::Tile* loadedPose(const game& g, const hud::PartyLook& look);
