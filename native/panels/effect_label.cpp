// The one place the spell and buff rows ask the effect strings for a line,
// and where a panel of its own reads its effect table.
#include <array>

#include "native/panels/inventory.h"
#include "native/panels/spells.h"

namespace panels {

std::string effectLabel(const Panel& p, std::string_view effects, bool dice) {
  if (!p.art.effects) return {};
  const std::vector<Effect> rows = p.art.effects->describe(effects, p.art.catalog, dice);
  return rows.empty() ? std::string() : rows.front().Label;
}

struct keptEffects {
  struct place {
    bool valid = false;
    std::string effects;
    // Held, so that a new table never takes the old one's address.
    std::shared_ptr<const Effects> table;
    const catalog::Catalog* cat = nullptr;
    // The catalogue's spell and monster counts: names it gains show.
    size_t names = 0;
    bool dice = false;
    std::vector<Effect> rows;
  };
  std::array<place, 4> places;
};

const std::vector<Effect>& keptEffectRows(Panel& p, size_t k, std::string_view effects, bool dice) {
  if (!p.keptRowsOf) p.keptRowsOf = std::make_shared<keptEffects>();
  keptEffects::place& at = p.keptRowsOf->places[std::min<size_t>(k, 3)];
  const std::shared_ptr<const Effects>& table = p.art.effects;
  const size_t names = p.art.catalog ? p.art.catalog->Spells.size() + p.art.catalog->Monsters.size() : 0;
  if (at.valid && at.effects == effects && at.table == table && at.cat == p.art.catalog && at.names == names &&
      at.dice == dice) {
    return at.rows;
  }
  at.valid = true;
  at.effects = effects;
  at.table = table;
  at.cat = p.art.catalog;
  at.names = names;
  at.dice = dice;
  at.rows = table ? table->describe(effects, p.art.catalog, dice) : std::vector<Effect>();
  return at.rows;
}

base::Result<> loadEffectTable(Panel& p, const std::filesystem::path& art) {
  LoadedEffects loaded = LoadEffects(art);
  if (loaded.Err) return base::Fail(loaded.Err);
  p.art.effects = std::move(loaded.Table);
  return {};
}

}  // namespace panels
