// Scheduling: which effects are wanted, loading them, and turning new
// combat events into attacks, effects and recorded times.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "native/vfx/geometry.h"
#include "native/vfx/vfx.h"

namespace vfx {
namespace {

using std::chrono::milliseconds;

constexpr size_t wantedInCombat = 4;
constexpr size_t wantedFireworks = 6;

bool isNumber(const std::string& kind) { return kind == "ap" || kind == "mp" || kind == "heal" || kind == "damage"; }

// Everything that waits for an attack's impact. Death and the two resist kinds get a recorded
// time, but number() returns before making a floating number for them.
bool isHit(const std::string& kind) {
  return isNumber(kind) || kind == "death" || kind == "resistAP" || kind == "resistMP";
}

base::Time later(base::Time a, base::Time b) { return b.After(a) ? b : a; }

}  // namespace

// The action and animation tests come on top of the EffectArg list: a cast with a listed argument
// still fails under action 307, or under 300 with Animation -1. cast() keeps such a cast as an
// attack but queues no artwork for it.
bool visualCast(const online::CombatEvent& e) {
  static constexpr int64_t kinds[] = {10, 11, 12, 20, 21, 30, 31, 40, 41, 50, 51};
  return e.Kind == "cast" && e.Sprite >= 1 && e.Action != 307 && !(e.Action == 300 && e.Animation == -1) &&
         std::ranges::find(kinds, e.EffectArg) != std::end(kinds);
}

// Walks the list from its newest entry and skips repeats, which use up none of the limit.
// Fireworks 1 to 7 followed by 4 again give 4, 7, 6, 5, 3, 2.
std::vector<int64_t> wanted(const online::State& state) {
  std::vector<int64_t> out;
  const auto add = [&](int64_t sprite, size_t limit) {
    if (out.size() < limit && std::ranges::find(out, sprite) == out.end()) out.push_back(sprite);
  };
  if (state.combat().Active) {
    for (auto it = state.Events.rbegin(); it != state.Events.rend() && out.size() < wantedInCombat; ++it) {
      if (visualCast(*it)) add(it->Sprite, wantedInCombat);
    }
  } else {
    for (auto it = state.Fireworks.rbegin(); it != state.Fireworks.rend() && out.size() < wantedFireworks; ++it) {
      if (it->Effect > 0) add(it->Effect, wantedFireworks);
    }
  }
  return out;
}

// Tests for the key alone, so a sprite stored with an empty movie counts as loaded.
bool Engine::Needs(const online::State& state) const {
  return std::ranges::any_of(wanted(state), [&](int64_t s) { return !clips.contains(s); });
}

base::Result<> Engine::Prepare(view::Batch& batch, const std::filesystem::path& art, const online::State& state) {
  clips.clear();
  // An effect whose artwork cannot be read is kept without frames, so that
  // it counts as loaded and does not ask for another rebuild every frame.
  base::Result<> first;
  for (int64_t sprite : wanted(state)) {
    auto m = read(batch, art, sprite);
    // first converts to true while it holds no error, so later failures leave the earliest one in
    // place and the loop goes on loading.
    if (!m && first) first = base::Fail(m.error());
    clips[sprite] = m ? std::move(*m) : movie{};
  }
  return first;
}

const movie& Engine::clip(int64_t sprite) const {
  static const movie none;
  auto it = clips.find(sprite);
  return it == clips.end() ? none : it->second;
}

base::Time Engine::Start(int64_t seq) const {
  auto it = starts.find(seq);
  return it == starts.end() ? base::Time{} : it->second;
}

base::Time Engine::Impact(int64_t seq) const {
  auto it = hits.find(seq);
  return it == hits.end() ? base::Time{} : it->second;
}

void Engine::reset() {
  last = 0;
  effects.clear();
  attacks.clear();
  starts.clear();
  hits.clear();
}

// Searches from the newest attack back; source 0 matches any attacker. The pointer goes into the
// attacks vector, so use it before the next push_back or erase.
const attack* Engine::latest(int64_t source) const {
  for (auto it = attacks.rbegin(); it != attacks.rend(); ++it) {
    if (source == 0 || it->source == source) return &*it;
  }
  return nullptr;
}

void Engine::Advance(const maps::Map& map, base::Time now, const online::State& state) {
  const std::vector<online::CombatEvent>& events = state.Events;
  // A newest number below last means the sequence has restarted. The old schedule is dropped, and
  // the new events are then handled in this same call, since reset() puts last back to 0.
  if (!state.combat().Active || events.empty() || events.back().Seq < last) {
    reset();
    if (!state.combat().Active || events.empty()) return;
  }
  if (events.back().Seq == last) return;

  // Recorded times live only as long as their event is in the list. Attacks are appended in event
  // order, so the stale ones form a prefix.
  const int64_t oldest = events.front().Seq;
  const auto stale = std::ranges::find_if(attacks, [&](const attack& a) { return a.seq >= oldest; });
  attacks.erase(attacks.begin(), stale);
  std::erase_if(starts, [&](const auto& kv) { return kv.first < oldest; });
  std::erase_if(hits, [&](const auto& kv) { return kv.first < oldest; });

  for (const online::CombatEvent& e : events) {
    if (e.Seq <= last) continue;
    last = e.Seq;
    if (e.Kind == "critical") {
      const attack* a = latest(e.Actor);
      // Only a start still ahead is stored; Start() returns the zero time for the rest, which
      // means there is nothing to wait for.
      if (a && a->start.After(now)) starts[e.Seq] = a->start;
    } else if (e.Kind == "cast") {
      cast(map, now, state, e);
    } else if (isHit(e.Kind)) {
      number(now, e);
    }
  }
}

// Fixes the start first, then the impact, and stores the attack so that later casts and numbers
// can wait for it. Two 303 casts by one fighter at time 0: the first starts at 0 and lands at 170
// ms, the second starts at 200 and lands at 370.
void Engine::cast(const maps::Map& map, base::Time now, const online::State& state, const online::CombatEvent& e) {
  const bool visual = visualCast(e);
  attack a{e.Seq, e.Actor, now, now, e.Action == 303 || visual};
  // These two belong to e.Caster, hold no pose and wait for the newest attack of any fighter, not
  // just the source's own.
  if (e.Action == 306 || e.Action == 307) {
    a.source = e.Caster;
    a.reservePose = false;
    if (!attacks.empty() && attacks.back().impact.After(now)) a.start = attacks.back().impact;
  } else if (const attack* p = latest(e.Actor)) {
    a.start = later(a.start, p->impact);
    if (p->reservePose) a.start = later(a.start, p->start.Add(milliseconds(200)));
  }
  a.impact = a.start;
  if (a.start.After(now)) starts[e.Seq] = a.start;
  effect fx{e, a.start, e.Cell, 0};
  if (e.Action == 303) {
    a.impact = fx.start = a.start.Add(milliseconds(170));
    if (e.Sprite == 0) fx.event.Front = true;
  }
  // The attack is kept even without a visual, because later events look it up through latest().
  if (!visual && e.Action != 303) {
    attacks.push_back(a);
    return;
  }

  auto fighter = state.Fighters.find(e.Actor);
  // Without a known fighter cell, and for action 306, from stays the event's own cell. The two
  // cells are then equal and no travel time is added below.
  if (fighter != state.Fighters.end() && e.Action != 306 && fighter->second.Cell >= 0) fx.from = fighter->second.Cell;
  // These arguments play at the caster, so the event's cell is replaced in the effect's copy only.
  if (e.EffectArg == 10 || e.EffectArg == 12) fx.event.Cell = fx.from;
  const int64_t cell = fx.event.Cell;
  // position() indexes the cell array directly, so both cells must pass onMap first.
  if (fx.from != cell && onMap(map, cell) && onMap(map, fx.from)) {
    const point to = position(map, cell), from = position(map, fx.from);
    const double dx = to.x - from.x, dy = to.y - from.y;
    const movie& m = clip(e.Sprite);
    if (e.Sprite == 2045 && e.EffectArg == 51 && !m.frames.empty()) {
      a.impact = fx.start.Add(milliseconds(750));
    } else if ((e.EffectArg == 30 || e.EffectArg == 31) && m.shot) {
      a.impact = fx.start.Add(milliseconds(arc(e.EffectArg, 0, dx, dy).flight));
    } else if ((e.EffectArg == 40 || e.EffectArg == 41) && !m.frames.empty()) {
      // One copy per 20 pixels, at least one, 40 ms apart: 106 pixels give 5 steps and an impact
      // after 200 ms.
      const int64_t steps = std::max(int64_t(std::trunc(std::hypot(dx, dy) / 20)), int64_t(1));
      a.impact = fx.start.Add(milliseconds(steps * 40));
    }
  }
  attacks.push_back(a);
  effects.push_back(std::move(fx));
}

void Engine::number(base::Time now, const online::CombatEvent& e) {
  effect fx{e, now, e.Cell, 0};
  if (const attack* p = latest(e.Caster)) {
    // A fighter's own ap or mp change shows when the cast starts; other changes wait for the
    // impact.
    const bool own = (e.Kind == "ap" || e.Kind == "mp") && e.Actor == e.Caster;
    const base::Time t = own ? p->start : p->impact;
    if (t.After(now)) {
      fx.start = t;
      hits[e.Seq] = t;
    }
  }
  if (!isNumber(e.Kind)) return;
  // Each number on the same cell starting less than 500 ms apart adds 14, so three at once get
  // offsets 0, 14 and 28.
  for (const effect& other : effects) {
    if (other.event.Cell != fx.event.Cell || other.event.Kind == "cast") continue;
    const auto apart = std::chrono::abs(other.start.Sub(fx.start));
    if (apart < milliseconds(500)) fx.offset += 14;
  }
  effects.push_back(std::move(fx));
}

}  // namespace vfx
