// Picking the actor under the pointer and the fighters of the timeline.
#include "cmd/native/game.h"

void game::pickActor(base::Time, const window::Input&) {
  for (auto it = visible.rbegin(); it != visible.rend(); ++it) {
    if (it->cell == hover && target == 0) target = it->ID;
  }
}

void game::timelineInput(int64_t, bool, base::Time) {}
