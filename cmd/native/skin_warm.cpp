// The preload requests of the game record: the fight skins of the own look
// and the monsters around, and the monsters of the map a walk leads to.
#include "cmd/native/game.h"

namespace {

constexpr size_t fightLooks = 4;

appearance memberLook(const online::Member& m) { return {m.GFX, m.Colors, m.Accessories}; }

// The own look as fights draw it: no creature look.
appearance fightSelf(const online::State& s) {
  auto it = s.Actors.find(s.Self);
  if (it == s.Actors.end()) return {10, {-1, -1, -1}, {}};
  const online::Actor& a = it->second;
  return {a.GFX < 1 ? 10 : a.GFX, a.Colors, a.Accessories};
}

std::vector<appearance> withGroup(std::vector<appearance> looks, const online::Actor& a) {
  std::vector<appearance> members;
  for (const online::Member& m : a.Members) members.push_back(memberLook(m));
  return appendGroup(std::move(looks), {a.GFX, a.Colors, a.Accessories}, members);
}

}  // namespace

skinCache& game::skinsCache() {
  if (!actorCache.sources.decode) actorCache.sources = clientSkinSources(opt.client);
  return actorCache;
}

void game::warmDestination(int64_t map) {
  if (map > 0) skinsCache().queue({}, map, opt.cache);
}

void game::warmCombatSkins() {
  std::vector<appearance> looks{fightSelf(state)};
  for (const auto& [id, a] : state.Actors) {
    if (looks.size() >= fightLooks) break;
    if (a.Kind == online::KindMonsterGroup || a.Kind == online::KindMonster) looks = withGroup(std::move(looks), a);
  }
  skinsCache().preload(std::move(looks), opt.cache);
}

void game::warmGroup(const online::Actor& group) {
  skinsCache().preload(withGroup({fightSelf(state)}, group), opt.cache);
}
