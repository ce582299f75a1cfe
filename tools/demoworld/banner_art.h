// The demo world's art of the banner circle: the clock's dial and hands,
// the compass's dial and needles, and the world map regions the minimap is
// cut from, painted here as the three maps seen from above on a meadow by
// the sea.
#pragma once

#include <filesystem>

#include "internal/base/error.h"
#include "internal/imaging/image.h"

namespace demoworld {

// The clock: a cream dial with twelve ticks; the hands point east, to the
// right, from the picture's centre, which the circle turns about.
imaging::Image ClockDial();
imaging::Image ClockHand(bool hours);
// The compass: a pale blue dial with the four points marked; the needle
// towards a target points east, the idle one north (red) and south.
imaging::Image CompassDial();
imaging::Image CompassNeedle(bool idle);
// The region (x, y) of world 0 as the minimap samples it: region (0, 0)
// holds the square, the field and the house side by side on a meadow that
// goes on north into region (0, -1); west of them lies the sea.
imaging::Image Region(int x, int y);

// Writes the pictures into the artwork folder of the client folder root:
// the clock's and the compass's under hud/, the regions under worldmap/0/.
base::Result<> WriteBannerArt(const std::filesystem::path& root);

}  // namespace demoworld
