// The updaters of the online game features still to come, which leave every
// packet alone until then, and the helpers on the NPC record. The fight,
// lobby, party, quest and feedback links have files of their own.
#include "native/online/state.h"

namespace online {

bool NPC::exchangeActive() const {
  return Auction.Open || Shop || Bank || Barter || TradeInvite || PlayerTrade || Craft.Open ||
         CrafterList.Open || Coop.Invite || Coop.Open;
}

bool NPC::Active() const { return Actor < 0 || exchangeActive(); }

void NPC::updateNPC(std::string_view) {}
void NPC::updateAuction(std::string_view) {}
void State::updateJobs(std::string_view) {}
void State::updatePlayerTrade(std::string_view) {}
void State::updateCoop(std::string_view) {}
void State::updateBarter(std::string_view) {}
void State::updateCraft(std::string_view) {}
void State::updateJobDirectory(std::string_view) {}

}  // namespace online
