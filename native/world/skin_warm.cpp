// The preload requests of the map: the fight skins of the own look and the
// monsters around, and the monsters of the map a walk leads to.
#include "native/world/actor_looks.h"
#include "native/world/skin_store.h"

namespace world {

namespace {

constexpr size_t fightLooks = 4;

// The own look as fights draw it: no creature look.
appearance fightSelf(const online::State& s) {
  auto it = s.Actors.find(s.Self);
  if (it == s.Actors.end()) return {10, {-1, -1, -1}, {}};
  const online::Actor& a = it->second;
  return {a.GFX < 1 ? 10 : a.GFX, a.Colors, a.Accessories};
}

std::vector<appearance> withGroup(std::vector<appearance> looks, const online::Actor& a) {
  return appendGroup(std::move(looks), actorLook(a), memberLooks(a));
}

}  // namespace

skinCache& skinCache::withClient(const std::filesystem::path& client) {
  if (!sources.decode) sources = clientSkinSources(client, data, zoom);
  return *this;
}

void skinCache::warmDestination(int64_t map, const std::filesystem::path& art) {
  if (map > 0) queue({}, map, art);
}

void skinCache::warmCombatSkins(const online::State& state, const std::filesystem::path& art) {
  std::vector<appearance> looks{fightSelf(state)};
  for (const auto& [id, a] : state.Actors) {
    if (looks.size() >= fightLooks) break;
    if (a.Kind == online::KindMonsterGroup || a.Kind == online::KindMonster) looks = withGroup(std::move(looks), a);
  }
  preload(std::move(looks), art);
}

void skinCache::warmGroup(const online::State& state, const online::Actor& group, const std::filesystem::path& art) {
  preload(withGroup({fightSelf(state)}, group), art);
}

}  // namespace world
