// The one place the spell and buff rows ask the effect strings for a line.
// The effect table and its describing come with the item data; until they
// are part of the panels, no effect string describes to anything, and the
// rows fall back to their "Effet" texts.
#include "native/panels/spells.h"

namespace panels {

std::string effectLabel(const Panel&, std::string_view, bool) { return {}; }

}  // namespace panels
