// The client's art behind the skin store: decoding with the client folder,
// the monster looks of the monster dump and the tool table.
#include <mutex>
#include <unordered_map>

#include "native/world/skin_store.h"
#include "native/battleart/battleart.h"
#include "native/catalog/monster_skins.h"

namespace world {

namespace {

using monsterTable = std::unordered_map<int64_t, std::vector<catalog::MonsterSkin>>;

// The monster looks by map, read at their first use; an unreadable dump
// leaves the table empty.
class monsterLooks {
 public:
  explicit monsterLooks(std::filesystem::path data) : data_(std::move(data)) {}

  const monsterTable& table() {
    std::call_once(once_, [this] {
      if (data_.empty()) return;
      auto read = catalog::MonsterSkins(data_ / "sql" / "donnees" / "08_monstres.sql");
      if (read) table_ = std::move(*read);
    });
    return table_;
  }

 private:
  const std::filesystem::path data_;
  std::once_flag once_;
  monsterTable table_;
};

}  // namespace

skinSources clientSkinSources(const std::filesystem::path& client, const std::filesystem::path& data,
                              std::shared_ptr<const ActorZoom> zoom) {
  skinSources s;
  auto movies = std::make_shared<movieArt>(client, zoom);
  s.decode = [movies](const std::filesystem::path& art, const skinKey& key) { return decodeSkin(art, *movies, key); };
  auto looks = std::make_shared<monsterLooks>(data);
  s.monsters = [looks](int64_t map) {
    std::vector<appearance> out;
    const auto& table = looks->table();
    if (auto it = table.find(map); it != table.end()) {
      for (const catalog::MonsterSkin& m : it->second) out.push_back({m.GFX, m.Colors, {}});
    }
    return out;
  };
  s.tools = [](const std::filesystem::path& art) -> base::Result<std::map<int64_t, int64_t>> {
    TRY_ASSIGN(auto table, battleart::ToolAnimations(art));
    return std::map<int64_t, int64_t>(table.begin(), table.end());
  };
  s.zoom = std::move(zoom);
  return s;
}

}  // namespace world
