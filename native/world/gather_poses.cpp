// The gathering pose of actor skins: the frames a character plays while it
// gathers, taken from the battle animation of the tool it holds, and the
// frame a gathering figure shows, facing the gathered cell.
#include <chrono>

#include "internal/base/log.h"
#include "native/battleart/battleart.h"
#include "native/wear/wear.h"
#include "native/world/actors_map.h"
#include "native/world/animation_clock.h"
#include "native/world/gather_tools.h"
#include "native/world/scenery.h"

namespace world {

namespace {

constexpr int64_t plainGather = 3;
// After one full pass, the strike animation repeats its closing frames from
// here; body 30 facing up starts one frame earlier.
constexpr int64_t strikeLoop = 24;
constexpr int64_t strikeLoopUp = 23;
constexpr int64_t loopUpGfx = 30;
constexpr size_t firstUpDirection = 5;

}  // namespace

base::Result<> actorArt::loadToolAnimations(const std::filesystem::path& art) {
  if (toolAnimations) return {};
  // A store given sources of its own reads the tool table through them.
  const auto read = cache.sources.tools ? cache.sources.tools : clientSkinSources({}, {}, nullptr).tools;
  TRY_ASSIGN(auto table, read(art));
  toolAnimations = std::move(table);
  return {};
}

int64_t actorArt::toolAnimation(int64_t item) const {
  if (!toolAnimations) return 0;
  auto it = toolAnimations->find(item);
  return it == toolAnimations->end() ? 0 : it->second;
}

void actorArt::addGather(skin& s, const tileMaker& tile, const appearance& look, const std::filesystem::path& art) {
  if (auto loaded = loadToolAnimations(art); !loaded) {
    base::LogLine(loaded.error().Message());
    return;
  }
  int64_t animation = toolAnimation(look.gear[0]);
  if (animation != loopTool && animation != strikeTool) animation = plainGather;
  const int gfx = int(look.gfx);
  const battleart::Colors colors{int32_t(look.colors[0]), int32_t(look.colors[1]), int32_t(look.colors[2])};
  auto set = battleart::LoadColoredForTool(art, gfx, int(animation), colors);
  if (!set) return;
  const auto& g = look.gear;
  if (auto dressed = wear::ApplyBattle(art, gfx, &*set, {g[0], g[1], g[2]}); !dressed) {
    base::LogLine(dressed.error().Message());
  }
  auto pose = set->Poses.find(int(animation));
  if (pose == set->Poses.end()) return;
  for (size_t d = 0; d < 8; ++d) {
    if (!pose->second[d]) continue;
    for (const actors::Frame& f : *pose->second[d]) s.gather[d].push_back(tile(f));
  }
}

view::TileRef actorArt::gatherTile(const skin& s, const actorScene& scene, base::Time now, const figure& f) const {
  auto found = scene.state.Actors.find(f.ID);
  if (found == scene.state.Actors.end() || !scene.map) return nullptr;
  const online::Actor& a = found->second;
  if (a.GatherStart.IsZero() || now.Before(a.GatherStart) || !now.Before(a.GatherUntil)) return nullptr;
  const size_t d = size_t(gatherDirection(scene.map->Width, a) & 7);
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

}  // namespace world
