// The three feedback buttons of the top strip (news, bug report, report
// list), left of the options, help and quit buttons, with their drawn
// icons. The top controls draw them after the strip, in the game only.
#pragma once

#include "native/view/batch.h"
#include "native/window/input.h"

namespace menus {

// hovered: the top-bar button under the pointer (3 to 5 these, -1 none);
// up and down: the strip's raised and pressed button art, either empty.
void drawFeedbackButtons(view::Batch& b, const view::TileRef& up, const view::TileRef& down, int hovered,
                         const window::Input& in);

}  // namespace menus
