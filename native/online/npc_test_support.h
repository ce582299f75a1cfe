// Tests and fuzzing only: the links of the packet chain that keep the NPC
// and exchange windows, applied to a state in the chain's order, and the
// map actors those windows talk to.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "internal/base/error.h"
#include "native/online/state.h"

namespace online {

inline void exchangeLinks(State& s, std::string_view packet, base::Time now = {}) {
  s.updatePlayerTrade(packet, now);
  s.npc().updateNPC(packet);
  s.npc().updateAuction(packet);
  s.updateBarter(packet);
}

// A state of player 7 with the packets applied.
inline State applied(std::initializer_list<std::string_view> packets) {
  State s;
  s.Self = 7;
  for (auto p : packets) exchangeLinks(s, p);
  return s;
}

// A request's refusal text; empty when it was sent.
inline std::string refusal(const base::Result<>& r) { return r ? "" : r.error().Message(); }

// An actor of that kind on the map (-4 an NPC, -3 a monster group, 0 or
// more a player).
inline void placeActor(State& s, int64_t id, int64_t kind, std::string name = "") {
  Actor& a = s.Actors[id];
  a.ID = id;
  a.Kind = kind;
  a.Name = std::move(name);
}

}  // namespace online
