// The fight screen's art for test and demo folders: every required picture
// of fight/ as a small framed block of its own colour, so that a test can
// tell in a rendered frame which picture landed where.
#pragma once

#include <string_view>

#include "internal/imaging/image.h"
#include "testkit/fixture_tree.h"

namespace testkit {

// The inside colour of a fight picture (opaque, distinct for every name).
imaging::RGBA FightArtColour(std::string_view name);

// Writes fight/<name>.png for every required fight picture.
void WriteFightArt(const FixtureTree& tree);

}  // namespace testkit
