// A left click on a fight cell turned into one combat request, or into the
// French refusal shown in the status line: before the fight starts the
// choice of a starting cell, then a move of the own fighter or a cast.
#pragma once

#include <cstdint>
#include <vector>

#include "internal/base/error.h"
#include "native/board/attack.h"
#include "native/maps/map.h"
#include "native/online/requests.h"
#include "native/online/state.h"

namespace board {

// The combat requests of the session that a board click sends: the
// placement, the moves and the casts.
using CombatSession = online::FightRequests;

// spell: the fight screen's selected spell (below 0 for movement), judged
// with the tables r. Succeeds when a request was written; a session error
// comes back unchanged.
base::Result<> Click(const rules& r, const maps::Map* m, int64_t cell, int64_t spell, CombatSession* session,
                     const online::State& s);

}  // namespace board
