// The animation state of a harvestable resource on the map.
#pragma once

#include <cstdint>

#include "internal/base/clock.h"

namespace online {

struct ResourceFrame {
  // 2 or 3.
  int64_t Frame = 0;
  // When the packet that set it was applied.
  base::Time At;
};

}  // namespace online
