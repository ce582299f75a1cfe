// Advancing, redirecting and posing one actor's walk.
#include "native/motion/track.h"

#include "native/motion/timing.h"
#include "native/online/cells.h"
#include "native/travel/path.h"

namespace motion {

namespace {

// The change of foot-point x of a step in each direction.
constexpr double footXChange[8] = {53, 26.5, 0, -26.5, -53, -26.5, 0, 26.5};

}  // namespace

// The index offset alone is not enough: the last cell of a row and the first of the next can
// differ by a valid offset, so the foot points must move by the matching x as well. The range
// check comes first because feet() indexes the cells unchecked.
int stepDirection(const maps::Map& m, int from, int to, int fallback) {
  int count = int(m.Cells.size());
  if (from < 0 || from >= count || to < 0 || to >= count) return fallback;
  double dx = feet(m, to).X - feet(m, from).X;
  for (int d = 0; d < 8; ++d) {
    if (online::DirectionOffset(d, m.Width) == to - from && dx == footXChange[d]) return d;
  }
  return fallback;
}

void track::jump(int c) {
  // Saved first, because the assignment below replaces the whole track.
  bool wasGhost = ghost;
  *this = idleAt(c);
  ghost = wasGhost;
}

void track::advance(base::Time now, const maps::Map& m) {
  while (!next.empty()) {
    base::Duration d = duration(m);
    if (now.Sub(start) < d) return;
    cell = next.front();
    next.pop_front();
    if (!gaits.empty()) gaits.pop_front();
    // Moves by the step's duration, not to now, so time left over counts towards the next step.
    // With steps of 300 ms and 700 ms gone, two finish and the third is 100 ms old.
    start = start.Add(d);
  }
}

void track::redirect(base::Time now, const maps::Map& m, int c) {
  if (!reroute(now, m, c)) jump(c);
}

bool track::reroute(base::Time at, const maps::Map& m, int c) {
  int from = next.empty() ? cell : next.front();
  std::vector<int> path = travel::Path(&m, from, c);
  // Without a path the track is left untouched, and redirect() then jumps.
  if (path.empty()) return false;
  if (!next.empty()) {
    // The path begins with the cell being walked to, so that step finishes.
    next.assign(path.begin(), path.end());
  } else {
    // An idle actor already stands on the path's first cell, so it is skipped and the clock starts
    // afresh; a walking one keeps its start.
    next.assign(path.begin() + 1, path.end());
    start = at;
  }
  target = c;
  return true;
}

// Needs a step in next; callers check for that first.
base::Duration track::duration(const maps::Map& m) const {
  if (!gaits.empty()) return Duration(m, cell, next.front(), gaits.front());
  return ExplorationStep(m, cell, next.front(), ghost);
}

int track::lastDirection(const maps::Map& m, int fallback) const {
  if (next.empty()) return fallback;
  int before = next.size() >= 2 ? next[next.size() - 2] : cell;
  return stepDirection(m, before, target, fallback);
}

Pose track::pose(base::Time now, const maps::Map& m, int fallback) const {
  scene::Point from = feet(m, cell);
  if (next.empty()) return Pose{cell, fallback, from.X, from.Y, false, false};
  int q = next.front();
  scene::Point to = feet(m, q);
  // Call advance() with the same now beforehand: it leaves f below 1, and only negative values are
  // capped here.
  double f = double(now.Sub(start).count()) / double(duration(m).count());
  if (f < 0) f = 0;
  Pose p;
  p.Cell = f >= 0.5 ? q : cell;
  p.Direction = stepDirection(m, cell, q, fallback);
  p.X = from.X + f * (to.X - from.X);
  p.Y = from.Y + f * (to.Y - from.Y);
  p.Walking = true;
  p.Running = ghost ? false : (!gaits.empty() ? gaits.front() : true);
  return p;
}

}  // namespace motion
