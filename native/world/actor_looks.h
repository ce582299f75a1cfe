// The plain looks of the actors and monster-group members of the state, as
// the server sends them (no creature look).
#pragma once

#include <vector>

#include "native/world/skins.h"
#include "native/online/actor.h"

namespace world {

inline appearance memberLook(const online::Member& m) { return {m.GFX, m.Colors, m.Accessories}; }
inline appearance actorLook(const online::Actor& a) { return {a.GFX, a.Colors, a.Accessories}; }
inline std::vector<appearance> memberLooks(const online::Actor& a) {
  std::vector<appearance> out;
  for (const online::Member& m : a.Members) out.push_back(memberLook(m));
  return out;
}

}  // namespace world
