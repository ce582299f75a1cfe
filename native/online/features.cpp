// The updaters of the online game features still to come, which leave every
// packet alone until then, and the helpers on the NPC record. The fight,
// lobby, party, quest and feedback links have files of their own.
#include "native/online/state.h"

namespace online {

bool NPC::exchangeActive() const {
  return Auction.Open || Shop || Bank || Barter || TradeInvite || PlayerTrade || Craft.Open || CrafterList.Open ||
         Coop.Invite || Coop.Open;
}

bool NPC::Active() const { return Actor < 0 || exchangeActive(); }

}  // namespace online
