// Completing a pose set: every direction gets a standing pose and a walk.
#pragma once

#include "internal/base/error.h"
#include "native/actors/frame.h"

namespace actors {

// Fills the directions without a standing pose from the first walk frame,
// then from the nearest direction that has one (d + 1, d - 1, ... d - 4),
// and gives every empty walk list the standing pose. Fails with "no usable
// frames" when no direction has a standing pose.
base::Result<> Complete(Set& s);

}  // namespace actors
