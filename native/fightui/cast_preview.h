// The cast preview of the own turn: the server's forecast of what the
// selected spell would do on the hovered cell, asked once per spell, cell
// and board state, and shown as a tooltip once it has come.
#pragma once

#include <cstdint>

#include "native/fightui/fight_screen.h"
#include "native/ui/frame.h"

namespace fightui {

struct CastPreview {
  // The preview takes no input of its own.
  ui::Want Wants(const ui::Frame&) const { return {}; }
  // Asks for and draws the preview of the spell selected on the fight
  // screen over the hovered cell (-1 off the board), in the own turn of a
  // started fight that the player does not watch; a refused request comes
  // back as the status line.
  ui::Outcome Frame(ui::Frame& f, online::FightRequests& r, UI& fight, int64_t hover);
};

}  // namespace fightui
