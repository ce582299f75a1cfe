/*
 * Turns the events of an active fight into timed poses, cues and sounds. Each frame, update
 * advances the effects, moves due poses from pending to current, then reads the events newer than
 * last, timing them by the effects where these know a time. schedule keeps one current pose per
 * actor and the later ones sorted by start. Sounds gather in a list that is handed on at the end.
 */
#include "native/world/combat_animation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "native/scene/scene.h"

namespace world {

namespace {

// A hit that the effects did not time lands this long after it was seen.
constexpr std::chrono::milliseconds unseenHit{170};

constexpr int64_t weaponAttack = 303;

bool inside(const maps::Map& m, int64_t cell) { return cell >= 0 && cell < int64_t(m.Cells.size()); }

// A zero time means the effects have no time for the event, so the fallback is used.
base::Time orNow(base::Time t, base::Time now) { return t.IsZero() ? now : t; }

std::string castClip(const online::CombatEvent& e) {
  if (e.Action == weaponAttack) return "melee";
  if (e.Action != 0) return "anim" + std::to_string(e.Animation);
  return e.Spell == 0 ? "melee" : "cast";
}

}  // namespace

// Gives 0 to 7 in eighths of a turn, 0 along +X and 2 along +Y. dy counts double: dx 2, dy 1 is an
// eighth, so 1. dx 0, dy -1 rounds to -2, which the modulo lifts to 6.
int facing(const maps::Map& m, int from, int to) {
  const scene::Point a = scene::Center(m, from), b = scene::Center(m, to);
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const int r = int(std::round(4 * std::atan2(2 * dy, dx) / std::numbers::pi));
  return ((8 + r) % 8 + 8) % 8;
}

void animationState::schedule(int64_t actor, const std::string& name, base::Time start, int dir, base::Time now) {
  pose n{name, start, dir};
  auto cur = current.find(actor);
  if (name == "death" || (cur != current.end() && cur->second.name == "death")) {
    // A death interrupts everything, and whatever follows a death replaces it.
    pending.erase(actor);
    current[actor] = std::move(n);
    return;
  }
  if (cur == current.end()) {
    current[actor] = std::move(n);
    return;
  }
  pose& c = cur->second;
  pose p = n;
  // The earlier pose becomes the current one, and the later goes on as p. With a current pose at
  // 100 ms and a new one at 40 ms, both ahead, the new one is current and the old is queued.
  if (n.start.Before(c.start)) std::swap(c, p);
  if (p.start.After(now) && p.start != c.start) {
    std::vector<pose>& later = pending[actor];
    auto at = std::ranges::find_if(later, [&](const pose& q) { return !q.start.Before(p.start); });
    if (at != later.end() && at->start == p.start) {
      *at = std::move(p);
    } else {
      later.insert(at, std::move(p));
    }
    return;
  }
  // p is due already or starts with the current pose, so it takes over. After a swap this puts the
  // running pose back and drops the late newcomer.
  c = std::move(p);
}

void animationState::update(const online::State& state, const maps::Map* world, vfx::Engine& effects, bool sound,
                            const playFn& play, base::Time now) {
  const online::Combat& fight = state.combat();
  if (!fight.Active) return;
  if (world) effects.Advance(*world, now, state);

  // If several poses of an actor fell due since the last frame, the latest wins and the others are
  // skipped.
  for (auto it = pending.begin(); it != pending.end();) {
    std::vector<pose>& later = it->second;
    size_t due = 0;
    while (due < later.size() && !later[due].start.After(now)) current[it->first] = later[due++];
    later.erase(later.begin(), later.begin() + ptrdiff_t(due));
    it = later.empty() ? pending.erase(it) : std::next(it);
  }

  for (const online::CombatEvent& e : fight.Events) {
    // last outlives the frame, so an event still in the list is not handled twice. Events must
    // come in rising Seq, or a lower one is passed over.
    if (e.Seq <= last) continue;
    last = e.Seq;
    base::Time cueStart = now;
    if (e.Kind == "cast" || e.Kind == "critical") {
      cueStart = orNow(effects.Start(e.Seq), now);
    } else if (e.Kind == "resistAP" || e.Kind == "resistMP") {
      cueStart = orNow(effects.Impact(e.Seq), now);
    }
    cues.add(cueStart, e);

    auto found = fight.Fighters.find(e.Actor);
    const online::Fighter* f = found == fight.Fighters.end() ? nullptr : &found->second;
    const bool hit = e.Kind == "damage" || e.Kind == "death";
    const base::Time at = hit ? orNow(effects.Impact(e.Seq), now.Add(unseenHit)) : cueStart;

    if (const int64_t id = fightSound(e, f ? *f : online::Fighter{}); id != 0 && sound) sounds.push_back({id, at});

    // An event of an unknown fighter has its cue and sound by now, but there is nobody to pose.
    if (!f) continue;
    const int dir = int(f->Direction & 7);
    auto cur = current.find(e.Actor);
    const bool dying = cur != current.end() && cur->second.name == "death";
    if (e.Kind == "cast") {
      if (e.Animation < 0) continue;
      int towards = dir;
      if (world && inside(*world, e.Cell) && inside(*world, f->Cell) && e.Cell != f->Cell) {
        towards = facing(*world, int(f->Cell), int(e.Cell));
      }
      schedule(e.Actor, castClip(e), cueStart, towards, now);
    } else if (e.Kind == "death" || e.Kind == "damage") {
      // Without the check a later hit would replace the running death, since schedule lets
      // whatever follows a death take its place.
      if (!dying) schedule(e.Actor, e.Kind, at, dir, now);
    } else if (e.Kind == "tackle") {
      if (!f->Dead && !dying) schedule(e.Actor, "damage", now, dir, now);
    }
  }

  playSounds(sounds, now, play);
}

}  // namespace world
