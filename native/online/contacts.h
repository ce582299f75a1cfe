// One entry of the contact list: a friend, an enemy or an ignored player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// The one rule for player names in contact, party and ignore requests: 1 to
// 128 bytes of valid UTF-8 without ";", "|", control characters or white
// space.
bool validContactName(std::string_view name);

}  // namespace online
