// Keeping and moving the follower lists of the tracker.
#include "native/pack/followers.h"

#include <chrono>

#include "native/pack/links.h"

namespace pack {

namespace {

using namespace std::chrono_literals;

// A follower waits this long after the member it follows sets off, twice as
// long when it stands on the cell that member just left.
constexpr base::Duration delay = 200ms;

// A group of one has no followers, so it counts as no group here. The pointer leads into actors
// and lasts as long as that entry.
const online::Actor* group(const std::map<int64_t, online::Actor>& actors, int64_t id) {
  auto it = actors.find(id);
  if (it == actors.end()) return nullptr;
  const online::Actor& a = it->second;
  return a.Kind == online::KindMonsterGroup && a.Members.size() >= 2 ? &a : nullptr;
}

std::vector<motion::follower> layOut(const maps::Map& m, int64_t leader, const online::Actor& a) {
  std::vector<motion::follower> list;
  for (const Link& l : Links(&m, leader, a)) {
    motion::follower f;
    f.walk = motion::track::idleAt(l.Cell);
    f.link = l;
    f.facing = l.Direction;
    list.push_back(f);
  }
  return list;
}

// The parent must already be stepped for the same now, since its moved, target and facing are read
// here; the list order ensures it, as Links gives a parent a lower index than its member.
void step(motion::follower& f, const motion::follower& parent, base::Time now, const maps::Map& m) {
  f.moved = {};
  if (!parent.moved.IsZero()) {
    // Brings the follower to the moment the parent set off, so that the cell compared with
    // parent.origin is the one it stood on then.
    f.walk.advance(parent.moved, m);
    f.due = parent.moved.Add(f.walk.cell == parent.origin ? 2 * delay : delay);
    f.destination = Around(m, parent.walk.target, parent.facing, f.link.Index);
  }
  if (!f.due.IsZero() && !f.due.After(now)) {
    // Starting at due instead of now keeps a late frame exact: with the leader off at 0 and the
    // next frame at 400 ms, member 1 moves as of 200 ms and its own follower as of 400.
    f.walk.advance(f.due, m);
    int from = f.walk.cell;
    if (f.walk.reroute(f.due, m, f.destination)) {
      f.origin = from;
      f.moved = f.due;
      f.facing = f.walk.lastDirection(m, f.facing);
    }
    // Cleared even when no route was found: the follower then stays put until its parent sets off
    // again.
    f.due = {};
  }
  f.walk.advance(now, m);
}

}  // namespace

std::optional<std::map<int64_t, std::vector<motion::Pose>>> Followers(motion::Tracker& t, base::Time now,
                                                                      const std::map<int64_t, online::Actor>& actors) {
  if (!t.world || t.combat) return std::nullopt;
  const maps::Map& m = *t.world;
  std::erase_if(t.followers,
                [&](const auto& entry) { return !t.poses.contains(entry.first) || !group(actors, entry.first); });

  std::map<int64_t, std::vector<motion::Pose>> result;
  for (const auto& [id, pose] : t.poses) {
    const online::Actor* a = group(actors, id);
    if (!a) continue;
    std::vector<motion::follower>& list = t.followers[id];
    if (list.size() != a->Members.size()) list = layOut(m, id, *a);
    if (list.empty()) {
      t.followers.erase(id);
      continue;
    }
    std::vector<motion::Pose>& poses = result[id];
    poses.push_back(pose);

    motion::follower& leader = list[0];
    leader.moved = {};
    // The leader's pose comes from the tracker; this entry gives the others a parent, whose start
    // is the frame in which the cell changed.
    if (a->Cell != leader.walk.target) {
      leader.origin = leader.walk.target;
      leader.walk.target = int(a->Cell);
      leader.moved = now;
      auto own = t.tracks.find(id);
      leader.facing = own == t.tracks.end() ? int(a->Direction) : own->second.lastDirection(m, int(a->Direction));
    }
    for (size_t i = 1; i < list.size(); ++i) {
      motion::follower& f = list[i];
      step(f, list[size_t(f.link.Parent)], now, m);
      poses.push_back(f.walk.pose(now, m, f.facing));
    }
  }
  return result;
}

}  // namespace pack
