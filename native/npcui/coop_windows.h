// What the co-operative craft's two views share: the peer's name and the
// bag less what this character put into the craft.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "native/online/state.h"

namespace npcui {

// The other player's name, or "Personnage" when it is empty or the actor
// is not on the map.
std::string_view coopPeer(const online::State& s);
// The bag less the own ingredients and, for the client, less the payment
// and then the bonus, into a kept list.
const std::vector<online::Item>& coopAvailable(const online::State& s, std::vector<online::Item>& out);

}  // namespace npcui
