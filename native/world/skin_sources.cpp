// The client's art behind the skin store: decoding with the client folder,
// the monster looks of the monster dump and the tool table.
#include <mutex>
#include <unordered_map>

#include "native/world/skin_store.h"
#include "native/battleart/battleart.h"
#include "native/catalog/monster_skins.h"

namespace world {

namespace {

// The monster looks by map, read once for the process; an unreadable dump
// leaves the table empty.
const std::unordered_map<int64_t, std::vector<catalog::MonsterSkin>>& monsterTable() {
  static std::once_flag once;
  static std::unordered_map<int64_t, std::vector<catalog::MonsterSkin>>* table = nullptr;
  std::call_once(once, [] {
    auto read = catalog::MonsterSkins("sql/donnees/08_monstres.sql");
    table = new std::unordered_map<int64_t, std::vector<catalog::MonsterSkin>>(
        read ? std::move(*read) : std::unordered_map<int64_t, std::vector<catalog::MonsterSkin>>{});
  });
  return *table;
}

}  // namespace

skinSources clientSkinSources(const std::filesystem::path& client) {
  skinSources s;
  s.decode = [client](const std::filesystem::path& art, const skinKey& key) { return decodeSkin(art, client, key); };
  s.monsters = [](int64_t map) {
    std::vector<appearance> out;
    const auto& table = monsterTable();
    if (auto it = table.find(map); it != table.end()) {
      for (const catalog::MonsterSkin& m : it->second) out.push_back({m.GFX, m.Colors, {}});
    }
    return out;
  };
  s.tools = [](const std::filesystem::path& art) -> base::Result<std::map<int64_t, int64_t>> {
    TRY_ASSIGN(auto table, battleart::ToolAnimations(art));
    return std::map<int64_t, int64_t>(table.begin(), table.end());
  };
  return s;
}

}  // namespace world
