// The battle clips of a fight skin: the cast, melee, hit, death and
// numbered battle animations of the look's battle art, dressed with its
// gear, as tile lists by direction.
#include <string>
#include <utility>

#include "native/world/combat_hooks.h"
#include "internal/base/log.h"
#include "native/battleart/battleart.h"
#include "native/wear/wear.h"

namespace world {

void addClips(skin& s, const std::filesystem::path& art, int64_t tool, const tileMaker& tile, int64_t gfx,
              const std::array<int64_t, 3>& colors, const std::array<int64_t, 5>& gear) {
  const battleart::Colors c{int32_t(colors[0]), int32_t(colors[1]), int32_t(colors[2])};
  auto set = battleart::LoadColoredForTool(art, int(gfx), int(tool), c);
  if (!set) return;
  if (auto r = wear::ApplyBattle(art, int(gfx), &*set, {gear[0], gear[1], gear[2]}); !r) {
    base::Logf("%v", r.error());
  }
  std::vector<std::pair<std::string, const battleart::Directions*>> clips = {
      {"cast", &set->Cast}, {"melee", &set->Melee}, {"death", &set->Death}, {"damage", &set->Hit}};
  for (const auto& [n, d] : set->Poses) clips.emplace_back("anim" + std::to_string(n), &d);
  s.clips.clear();
  for (const auto& [name, dirs] : clips) {
    tileLists lists;
    for (size_t d = 0; d < 8; ++d) {
      if (!(*dirs)[d]) continue;
      for (const actors::Frame& f : *(*dirs)[d]) lists[d].push_back(tile(f));
    }
    s.clips[name] = std::move(lists);
  }
}

}  // namespace world
