// Steps of the packet dispatch whose features are not in the module yet:
// travel and waypoints, group experience, chat, contacts, and ground items
// with resources. Each leaves every packet alone until its feature fills it
// in.
#include "native/online/session.h"

namespace online {

void State::updateTravel(std::string_view) {}
void State::updateGroupXP(std::string_view) {}
void State::updateChat(std::string_view) {}
void State::updateContacts(std::string_view) {}

consumed Session::interactivePacket(State&, std::string_view) { return {}; }

}  // namespace online
