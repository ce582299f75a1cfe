// The fighter packets of a running fight: readiness ("GR"), positions
// ("GIC|") and stats ("GTM|"). Each takes the text after its prefix, skips
// the entries that name no fighter or are malformed, and stores every
// change through State::fighter.
#pragma once

#include <string_view>

#include "native/online/state.h"

namespace online {

// The flag character then the fighter id.
void readinessPacket(State& s, std::string_view rest);
void positionsPacket(State& s, std::string_view rest);
// Also raises Revision once.
void statsPacket(State& s, std::string_view rest);

}  // namespace online
