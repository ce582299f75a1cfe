/*
 * Finds the gathering sounds whose animation frame passed since the last check and plays them
 * through one spaced queue. playGatherAudio runs the whole step: gathering actors and map
 * resources are turned into cues, then advance ends the check and plays at most one sound. Cues
 * must come before advance, because they compare against the previous check time that advance
 * overwrites.
 */
#include "native/world/animation_clock.h"
#include "native/world/gather_audio.h"

#include <algorithm>
#include <chrono>

#include "native/world/gather_tools.h"
#include "native/world/scenery.h"

namespace world {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds spacing{50};

constexpr int64_t loopGfx = 31;
constexpr int64_t loopSound = 489;
constexpr int64_t strikeSound = 554;

// The frame of tool animation 18 that strikes, by character gfx; 0 none.
int strikeFrame(int64_t gfx) {
  switch (gfx) {
    case 10:
    case 11:
    case 21:
    case 41:
    case 60:
    case 61:
    case 80:
    case 81:
    case 91:
    case 100:
    case 101: return 12;
    case 20:
    case 30:
    case 31:
    case 40:
    case 50:
    case 51:
    case 70:
    case 71: return 10;
    case 90: return 7;
    case 110:
    case 111:
    case 120:
    case 121: return 9;
    default: return 0;
  }
}

bool soundingResource(int64_t object) {
  return (object >= 7529 && object <= 7532) || (object >= 7537 && object <= 7540) || object == 7543 || object == 7544 ||
         object == 7549;
}

}  // namespace

void gatherAudio::cue(base::Time start, base::Time now, int n, int64_t effect) {
  // Frames count from 1: with frames of 50 ms, frame 12 shows 550 ms after start and its sound is
  // due at 600 ms.
  const base::Time moment = start.Add(animationFrame * (n - 1));
  // The span excludes previous and includes now, so successive checks find a moment once. A zero
  // previous accepts every moment already passed.
  if ((previous.IsZero() || moment.After(previous)) && !moment.After(now)) {
    queue.push_back({effect, moment.Add(animationFrame)});
  }
}

void gatherAudio::actor(int64_t gfx, int64_t tool, int64_t frames, base::Time start, base::Time now) {
  if (tool == loopTool && gfx == loopGfx && frames > 0) {
    const base::Duration cycle = animationFrame * frames;
    const base::Duration elapsed = now.Sub(start);
    // Exactly one cycle before start, the division below would give -1 and a moment equal to now,
    // which cue would accept.
    if (elapsed < base::Duration::zero()) return;
    // Ten frames make a 500 ms cycle, so 1100 ms after start the current cycle began at 1000 ms.
    // Cycles skipped between two checks are not made up.
    cue(start.Add(cycle * (elapsed / cycle)), now, 1, loopSound);
  } else if (tool == strikeTool) {
    if (const int frame = strikeFrame(gfx)) cue(start, now, frame, strikeSound);
  }
}

void gatherAudio::resource(int64_t object, int64_t frame, base::Time start, base::Time now) {
  if (!soundingResource(object)) return;
  if (frame == 2) {
    cue(start, now, 25, 516);
  } else if (frame == 3) {
    if (object == 7529 || object == 7544) {
      cue(start, now, 1, 516);
    } else if (object == 7531) {
      cue(start, now, 1, 518);
    } else {
      cue(start, now, 17, 518);
    }
  }
}

void gatherAudio::advance(base::Time now, const playFn& play) {
  // Moves on even when nothing plays, or the next check would queue the same moments again.
  previous = now;
  if (queue.empty() || (!next.IsZero() && now.Before(next))) return;
  std::ranges::stable_sort(queue, [](const timedSound& a, const timedSound& b) { return a.at.Before(b.at); });
  if (queue.front().at.After(now)) return;
  play(queue.front().id);
  queue.erase(queue.begin());
  // Counted from the actual play time, so a backlog stays spaced too.
  next = now.Add(spacing);
}

void playGatherAudio(gatherAudio& q, const actorArt& art, const online::State& state, const maps::Map* m, bool sound,
                     const playFn& play, base::Time now) {
  if (state.combat().Active || state.LoadingMap || !sound || !m) {
    q = {};
    // Left at zero, it would let the next check pick up everything that passed during the pause.
    q.previous = now;
    return;
  }
  for (const auto& [id, a] : state.Actors) {
    if (a.GatherStart.IsZero() || now.Before(a.GatherStart) || !now.Before(a.GatherUntil)) continue;
    const appearance look = id == state.Self ? art.selfSkin(state) : art.mapSkin(a);
    auto found = art.skins.find(look);
    if (found == art.skins.end() || !found->second) continue;
    const size_t d = size_t(gatherDirection(m->Width, a) & 7);
    const int64_t frames = int64_t(found->second->gather[d].size());
    if (frames == 0) continue;
    q.actor(look.gfx, art.toolAnimation(look.gear[0]), frames, a.GatherStart, now);
  }
  for (const auto& [cell, f] : state.ResourceFrames) {
    if (cell < 0 || cell >= int64_t(m->Cells.size())) continue;
    q.resource(m->Cells[size_t(cell)].Object2, f.Frame, f.At, now);
  }
  q.advance(now, play);
}

}  // namespace world
