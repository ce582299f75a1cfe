// The key names every screen uses: the window's table of virtual-key codes,
// under the interface's name.
#pragma once

#include "native/window/keys.h"

namespace ui {

namespace key = window::key;

}  // namespace ui
