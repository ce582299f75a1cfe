// Items of the inventory, bank, exchanges, crafts and chat links; the last
// item found; firework effects launched on the map.
#pragma once

#include <cstdint>
#include <string>

#include "internal/base/clock.h"

namespace online {

struct Item {
  // Unique within the character's inventory.
  int64_t ID = 0;
  int64_t Template = 0;
  int64_t Quantity = 0;
  // -1 in the bag, 0 to 7 and 9 to 14 equipment positions, 35 to 57 item
  // shortcuts.
  int64_t Slot = -1;
  // The effect text as the server sent it.
  std::string Effects;
  friend bool operator==(const Item&, const Item&) = default;
};

// The zero value means none.
struct ItemFound {
  int64_t Template = 0;
  int64_t Quantity = 0;
  base::Time At;
};

struct Firework {
  int64_t Actor = 0;
  int64_t Cell = 0;
  int64_t Effect = 0;
  int64_t Value = 0;
  base::Time At;
};

}  // namespace online
