// Tests only: fight states as the session's state holds them (placement,
// a started fight, the own turn, a spectator, summons, dead fighters, duel
// invitations), and input records whose pointer sits at a point of the
// interface's HUD frame.
#pragma once

#include <cstdint>

#include "native/online/state.h"
#include "native/window/input.h"

namespace testkit {

class FightState {
 public:
  // The own character (actor 1) stands on the map; no fight.
  FightState();

  // The fight is joined and in placement.
  FightState& Placement();
  // Placement is over; turn is the fighter whose turn it is.
  FightState& Started(int64_t turn);
  // Started in the own fighter's turn.
  FightState& OwnTurn() { return Started(1); }
  FightState& Spectator();
  // A fighter at the end of the turn order; 0 summoner for none. The own
  // fighter is id 1.
  FightState& Fighter(int64_t id, int64_t hp, int64_t maxHP, int64_t summoner = 0, bool dead = false);
  // A pending duel from inviter (the own id for the player's own invitation).
  FightState& Duel(int64_t inviter, const char* name = "Rival");
  // A spell of the character on a bar slot.
  FightState& Spell(int64_t id, int64_t slot);

  online::State state;
};

// An input of a width x height client area with the pointer at the HUD
// frame point (x, y).
window::Input PointerAt(double x, double y, int64_t width = 1484, int64_t height = 1114);
// The window pixel of a HUD frame point in that client area.
double HUDPixelX(double x, int64_t width = 1484, int64_t height = 1114);
double HUDPixelY(double y, int64_t width = 1484, int64_t height = 1114);

}  // namespace testkit
