// The one place the spell and buff rows ask the effect strings for a line,
// and where a panel of its own reads its effect table. The effect table and
// its describing come with the item data; until they are part of the
// panels, no effect string describes to anything (the rows fall back to
// their "Effet" texts) and reading the table only checks that it reads.
#include "native/panels/spells.h"

namespace panels {

std::string effectLabel(const Panel&, std::string_view, bool) { return {}; }

base::Result<> loadEffectTable(Panel&, const std::filesystem::path& art) {
  return eachLine(art / "hud" / "effects.tsv", [](std::string_view) {});
}

}  // namespace panels
