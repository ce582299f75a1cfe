// Tests and fuzzing only: the links of the packet chain that keep the NPC
// and exchange windows, applied to a state in the chain's order, and the
// map actors those windows talk to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "native/online/state.h"

namespace online {

inline void exchangeLinks(State& s, std::string_view packet, base::Time now = {}) {
  s.updatePlayerTrade(packet, now);
  s.npc().updateNPC(packet);
  s.npc().updateAuction(packet);
  s.updateBarter(packet);
}

// An actor of that kind on the map (-4 an NPC, -3 a monster group, 0 or
// more a player).
inline void placeActor(State& s, int64_t id, int64_t kind, std::string name = "") {
  Actor& a = s.Actors[id];
  a.ID = id;
  a.Kind = kind;
  a.Name = std::move(name);
}

}  // namespace online
