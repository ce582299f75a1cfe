// Writer of the banner's art in the artwork folder's hud/ folder, at the
// sizes the banner and the top controls draw it: the banner and its front,
// the two hearts, the chat header, the numeral font and the top controls'
// strip, buttons and icons.
#pragma once

#include <string>
#include <vector>

#include "testkit/fixture_tree.h"

namespace testkit {

// The picture names the writer makes, without ".png".
std::vector<std::string> HUDPictures();

// Writes every HUD picture and the numeral font; the names in skip are left
// out (the numeral font is "Impact"). Throws when a file cannot be written.
void WriteHUDArt(const FixtureTree& tree, const std::vector<std::string>& skip = {});

// The colours the pictures are painted in, for tests that look for them.
inline constexpr imaging::RGBA HUDBannerColor{70, 80, 110, 255};
inline constexpr imaging::RGBA HUDPromptColor{236, 228, 196, 255};
inline constexpr imaging::RGBA HUDHeartColor{200, 30, 40, 255};

}  // namespace testkit
