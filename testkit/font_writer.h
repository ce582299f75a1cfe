// The two bitmap fonts of an artwork folder (fonts/1 and fonts/2, with
// their sheets in the cache folder), in the sheet and metrics format the
// client reads.
#pragma once

#include "testkit/fixture_tree.h"

namespace testkit {

// Writes the two bitmap fonts of the artwork folder (fonts/1 and fonts/2).
void WriteFonts(const FixtureTree& tree);

}  // namespace testkit
