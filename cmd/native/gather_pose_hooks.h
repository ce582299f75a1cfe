// What the actor tile choice and the gathering sounds take from the
// gathering poses: the frame a gathering figure shows and the direction in
// which a gathering actor faces.
#pragma once

#include <cstdint>

#include "cmd/native/skins.h"
#include "internal/base/clock.h"
#include "native/online/actor.h"

struct game;

// The gathering frame of a figure at now; none when it is not gathering.
view::TileRef gatherTile(const game& g, const skin& s, base::Time now, const figure& f);
// The direction 0-7 in which a gathering actor faces, on a map of width.
int gatherDirection(int64_t width, const online::Actor& a);
