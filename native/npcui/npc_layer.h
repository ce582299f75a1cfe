// The NPC layer as the world screen holds it: the NPC action menu, dialogs,
// exchanges and market windows, and the question of the dead character's
// soul. The windows themselves fill it in.
#pragma once

#include <cstdint>

#include "internal/base/error.h"
#include "native/online/requests.h"
#include "native/online/state.h"
#include "native/ui/frame.h"

namespace npcui {

// What the NPC windows ask of the session.
class Requests : public online::NpcRequests {};

struct Layer {
  // The NPC action menu: the NPC's actor id, 0 when closed.
  int64_t menu = 0;
  // The soul-release question revision already answered.
  uint64_t soulAnswered = 0;
  // The market sell window lists only what this market accepts.
  bool auctionFilter = false;
  // Crafting an unknown recipe asks no confirmation.
  bool SkipCraftConfirmation = false;

  bool AuctionFilter() const { return auctionFilter; }
  void SetAuctionFilter(bool on) { auctionFilter = on; }

  bool NeedsPack(const online::State&) const { return false; }
  // Open while the action menu is, an NPC window is active, or the dead
  // character has a soul question not yet answered; then it takes the
  // pointer and the keys.
  ui::Want Wants(const ui::Frame& f) const;
  // Opens the NPC's action menu; "PNJ inaccessible" unless the actor is an NPC.
  base::Result<> Open(const online::Actor& a);
  ui::Outcome Frame(ui::Frame& f, Requests& r);
};

}  // namespace npcui
