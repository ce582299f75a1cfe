// The one place the spell and buff rows ask the effect strings for a line,
// and where a panel of its own reads its effect table.
#include "native/panels/spells.h"

namespace panels {

std::string effectLabel(const Panel& p, std::string_view effects, bool dice) {
  if (!p.art.effects) return {};
  const std::vector<Effect> rows = p.art.effects->describe(effects, p.art.catalog, dice);
  return rows.empty() ? std::string() : rows.front().Label;
}

base::Result<> loadEffectTable(Panel& p, const std::filesystem::path& art) {
  LoadedEffects loaded = LoadEffects(art);
  if (loaded.Err) return base::Fail(loaded.Err);
  p.art.effects = std::move(loaded.Table);
  return {};
}

}  // namespace panels
