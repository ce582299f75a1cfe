// The walk of one tracked actor: the cell it last reached, the cells still
// to step onto and when the current step began, and the drawn pose between
// two cells. The tracker keeps one per actor; the monster-group followers of
// the pack module walk with one each.
#pragma once

#include <deque>

#include "internal/base/clock.h"
#include "native/maps/map.h"

namespace motion {

// Where and how one actor is drawn.
struct Pose {
  // The cell the actor counts as standing on.
  int Cell = 0;
  int Direction = 0;
  // Foot point in map pixels, before the camera.
  double X = 0;
  double Y = 0;
  // A step is under way.
  bool Walking = false;
  bool Running = false;
  friend bool operator==(const Pose&, const Pose&) = default;
};

// The direction (0 to 7) of the single step from one cell to a neighbour,
// or fallback when the two cells are not one step apart.
int stepDirection(const maps::Map& m, int from, int to, int fallback);

struct track {
  // Ghosts walk slowly and never run.
  bool ghost = false;
  // Where the current step starts: the last cell reached.
  int cell = 0;
  // The last queued cell, or cell when idle.
  int target = 0;
  std::deque<int> next;
  // In fights only: one flag per queued step, true for a running step.
  std::deque<bool> gaits;
  // When the step towards next.front() began.
  base::Time start;

  static track idleAt(int cell) {
    track t;
    t.cell = t.target = cell;
    return t;
  }
  // Stands still on c at once, keeping the ghost flag.
  void jump(int c);

  // Consumes every step that has ended by now; each next step starts exactly
  // where the last one ended, so late frames do not drift.
  void advance(base::Time now, const maps::Map& m);
  // Heads for c along a path of its own, finishing a step under way first;
  // jumps to c when there is no path.
  void redirect(base::Time now, const maps::Map& m, int c);
  // Like redirect, with the first new step starting at `at` when idle;
  // false and nothing changed when there is no path.
  bool reroute(base::Time at, const maps::Map& m, int c);
  // How long the step towards next.front() lasts; only asked while a step
  // is queued.
  base::Duration duration(const maps::Map& m) const;
  // The direction of the last queued step, or fallback.
  int lastDirection(const maps::Map& m, int fallback) const;
  Pose pose(base::Time now, const maps::Map& m, int fallback) const;
};

}  // namespace motion
