// One frame of the tracker: fresh starts, queuing the server's moves,
// redirects and jumps, and the poses.
#include "native/motion/tracker.h"

#include "native/motion/timing.h"

namespace motion {

// Empties the tracks and poses together, so nothing measured on one map or in one mode carries
// over into another.
void Tracker::reset(const maps::Map* m, bool fight) {
  world = m;
  combat = fight;
  tracks.clear();
  poses.clear();
  followers.clear();
}

void Tracker::follow(base::Time now, const maps::Map& m, const online::Actor& a, track& t) const {
  const int cell = int(a.Cell);
  const size_t count = m.Cells.size();
  std::vector<int64_t> path = a.MovementPath(m.Width, int64_t(count));
  // A path joins only where the queue ends. With 41 cells the queue may hold 82 steps: 80 queued
  // plus a walk of 4 makes 84, which is refused.
  if (path.size() >= 2 && path.front() == t.target && t.next.size() + path.size() - 1 <= 2 * count) {
    // An idle track holds an old start time, so it is set before the pushes below make the queue
    // non-empty.
    if (t.next.empty()) t.start = now;
    for (size_t i = 1; i < path.size(); ++i) t.next.push_back(int(path[i]));
    if (combat) t.gaits.insert(t.gaits.end(), path.size() - 1, Runs(int(path.size()) - 1));
    t.target = cell;
  }
  if (cell == t.target) return;
  if (combat) {
    t.jump(cell);
  } else {
    t.redirect(now, m, cell);
  }
}

const std::map<int64_t, Pose>* Tracker::Update(base::Time now, const maps::Map* m, const online::State& s,
                                               int64_t untracked) {
  if (!m || m->Width < 2 || (s.Map != 0 && s.Map != m->ID)) {
    reset(nullptr, false);
    return nullptr;
  }
  const bool fight = s.combat().Active;
  if (m != world || fight != combat) reset(m, fight);
  poses.clear();

  const int64_t count = int64_t(m->Cells.size());
  for (const auto& [id, a] : s.Actors) {
    if (id == untracked || a.Cell < 0 || a.Cell >= count) continue;
    auto it = tracks.find(id);
    if (it == tracks.end()) it = tracks.emplace(id, track::idleAt(int(a.Cell))).first;
    track& t = it->second;
    t.ghost = a.SoulReleased;
    // Ended steps must leave the queue first, because follow takes an empty queue to mean idle and
    // starts the new walk now.
    t.advance(now, *m);
    if (a.Cell != t.target) follow(now, *m, a, t);
    poses[id] = t.pose(now, *m, int(a.Direction));
  }
  // The poses were cleared this frame, so a track without one belongs to an actor that left, went
  // off the map or is untracked.
  std::erase_if(tracks, [this](const auto& entry) { return !poses.contains(entry.first); });
  return &poses;
}

}  // namespace motion
