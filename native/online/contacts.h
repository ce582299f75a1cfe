// One entry of the contact list: a friend, an enemy or an ignored player.
#pragma once

#include <cstdint>
#include <string>

namespace online {

struct Contact {
  // Positive and unique within the list.
  int64_t ID = 0;
  // "friend", "enemy" or "ignore".
  std::string Kind;
  std::string Name;
  // Always false for enemies and ignored players.
  bool Online = false;
};

}  // namespace online
