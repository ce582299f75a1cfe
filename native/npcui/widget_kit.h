// The widget kit of the NPC windows that other screens reuse: the banner's
// quantity popup.
#pragma once

#include "native/view/batch.h"
#include "native/window/input.h"

namespace npcui {

// The banner's quantity popup.
struct QuantityPopup {
  bool Open = false;
};

void DrawQuantity(view::Batch& b, QuantityPopup& popup, const window::Input& in);

}  // namespace npcui
