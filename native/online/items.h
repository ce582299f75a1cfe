// Items of the inventory, bank, exchanges, crafts and chat links; the last
// item found; firework effects launched on the map.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

// The first item of the list with that object id; null when there is none.
inline const Item* findItem(const std::vector<Item>& items, int64_t id) {
  auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.ID == id; });
  return it == items.end() ? nullptr : &*it;
}
inline Item* findItem(std::vector<Item>& items, int64_t id) {
  return const_cast<Item*>(findItem(std::as_const(items), id));
}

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
