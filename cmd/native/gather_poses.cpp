// The gathering pose of actor skins: the frames a character plays while it
// gathers, taken from the battle animation of the tool it holds, and the
// frame a gathering figure shows, facing the gathered cell.
#include <chrono>

#include "native/world/animation_clock.h"
#include "cmd/native/game.h"
#include "native/world/gather_audio.h"
#include "native/world/gather_tools.h"
#include "internal/base/log.h"
#include "native/battleart/battleart.h"
#include "native/wear/wear.h"

using namespace world;  // until this file joins native/world

namespace {

constexpr int64_t plainGather = 3;
// After one full pass, the strike animation repeats its closing frames from
// here; body 30 facing up starts one frame earlier.
constexpr int64_t strikeLoop = 24;
constexpr int64_t strikeLoopUp = 23;
constexpr int64_t loopUpGfx = 30;
constexpr size_t firstUpDirection = 5;

}  // namespace

base::Result<> game::loadToolAnimations() {
  if (toolAnimations) return {};
  TRY_ASSIGN(auto table, skinsCache().sources.tools(opt.cache));
  toolAnimations = std::move(table);
  return {};
}

int64_t game::toolAnimation(int64_t item) const {
  if (!toolAnimations) return 0;
  auto it = toolAnimations->find(item);
  return it == toolAnimations->end() ? 0 : it->second;
}

void game::addGather(skin& s, const tileMaker& tile, const appearance& look) {
  if (auto loaded = loadToolAnimations(); !loaded) {
    base::LogLine(loaded.error().Message());
    return;
  }
  int64_t animation = toolAnimation(look.gear[0]);
  if (animation != loopTool && animation != strikeTool) animation = plainGather;
  const int gfx = int(look.gfx);
  const battleart::Colors colors{int32_t(look.colors[0]), int32_t(look.colors[1]), int32_t(look.colors[2])};
  auto set = battleart::LoadColoredForTool(opt.cache, gfx, int(animation), colors);
  if (!set) return;
  const auto& g = look.gear;
  if (auto dressed = wear::ApplyBattle(opt.cache, gfx, &*set, {g[0], g[1], g[2]}); !dressed) {
    base::LogLine(dressed.error().Message());
  }
  auto pose = set->Poses.find(int(animation));
  if (pose == set->Poses.end()) return;
  for (size_t d = 0; d < 8; ++d) {
    if (!pose->second[d]) continue;
    for (const actors::Frame& f : *pose->second[d]) s.gather[d].push_back(tile(f));
  }
}

view::TileRef game::gatherTile(const skin& s, base::Time now, const figure& f) const {
  auto found = state.Actors.find(f.ID);
  if (found == state.Actors.end() || !world) return nullptr;
  const online::Actor& a = found->second;
  if (a.GatherStart.IsZero() || now.Before(a.GatherStart) || !now.Before(a.GatherUntil)) return nullptr;
  const size_t d = size_t(gatherDirection(world->Width, a) & 7);
  const std::vector<view::TileRef>& frames = s.gather[d];
  if (frames.empty()) return s.idle[d];
  const int64_t n = int64_t(frames.size());
  int64_t e = framesSince(a.GatherStart, now);
  if (e >= n && toolAnimation(f.gfx.gear[0]) == strikeTool) {
    const int64_t loop = f.gfx.gfx == loopUpGfx && d >= firstUpDirection ? strikeLoopUp : strikeLoop;
    if (loop < n) e = (e - n) % (n - loop) + loop;
  }
  return frames[size_t(e % n)];
}

// The world frame's gathering step: the sounds of the gathering actors and
// resources of the map.

void game::playGatherAudio(base::Time now) {
  if (state.combat().Active || state.LoadingMap || !audio.Preferences().Enabled || !world) {
    gatherAudio = {};
    gatherAudio.previous = now;
    return;
  }
  for (const auto& [id, a] : state.Actors) {
    if (a.GatherStart.IsZero() || now.Before(a.GatherStart) || !now.Before(a.GatherUntil)) continue;
    const appearance look = id == state.Self ? selfSkin() : mapSkin(a);
    auto found = skins.find(look);
    if (found == skins.end() || !found->second) continue;
    const size_t d = size_t(gatherDirection(world->Width, a) & 7);
    const int64_t frames = int64_t(found->second->gather[d].size());
    if (frames == 0) continue;
    gatherAudio.actor(look.gfx, toolAnimation(look.gear[0]), frames, a.GatherStart, now);
  }
  for (const auto& [cell, f] : state.ResourceFrames) {
    if (cell < 0 || cell >= int64_t(world->Cells.size())) continue;
    gatherAudio.resource(world->Cells[size_t(cell)].Object2, f.Frame, f.At, now);
  }
  gatherAudio.advance(now, [&](int64_t id) { play(id); });
}
