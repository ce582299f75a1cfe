// The members of a monster group as the tracker keeps them from frame to
// frame. The pack module lays the members out and moves them; the tracker
// only holds the lists and forgets them whenever it starts afresh.
#pragma once

#include "internal/base/clock.h"
#include "native/motion/track.h"

namespace motion {

// Where one member of a group stands in the group's pattern.
struct Link {
  // Index in the member list of the member it follows; 0 is the leader.
  int Parent = 0;
  // Its slot around the parent, 0 to 7.
  int Index = 0;
  // The direction it faces at first.
  int Direction = 0;
  // Its first cell.
  int Cell = 0;
  friend bool operator==(const Link&, const Link&) = default;
};

// One member; entry 0 of a list stands for the leader and uses only
// walk.target of its walk.
struct follower {
  track walk;
  Link link;
  // Faced when idle; its own followers take their slots around it.
  int facing = 0;
  // When it sets off on its next move (zero when none), and where to.
  base::Time due;
  int destination = 0;
  // When it set off, only in the frame in which it did; the members that
  // follow it read it in that same frame.
  base::Time moved;
  // The cell it stood on when it last set off.
  int origin = 0;
};

}  // namespace motion
