// The demo's game servers: a login server and a game server on the fixed
// sign-in ports of loopback, scripted for the demo world, so that the
// client started on it shows its online screens with nobody at the other
// end. Any account and password sign in; the account holds one character
// and may create others; in the world the server plays a tour of the
// village square: a villager who chats, the NPC's dialog, shop and bank,
// then a fight against a monster group, with placement, turns and results.
//
// The scripts pass over the packets they do not know, so the player may
// click about; what the server does not answer (a walk, a purchase) is
// simply not granted.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "testkit/port_relay.h"
#include "testkit/script_server.h"

namespace testkit {

// The account's character, whom a start with -character plays.
inline constexpr int64_t DemoHeroID = 7;
inline constexpr std::string_view DemoHero = "Aubelin";
// The villager who chats on the square.
inline constexpr int64_t DemoVillagerID = 8;
inline constexpr std::string_view DemoVillager = "Mirelle";
// The NPC of the square (template 1 of the NPC dump) and the monster group
// (template 31 of the monster dump).
inline constexpr int64_t DemoNPC = -1;
inline constexpr int64_t DemoGroup = -2;

// Writes the texts the tour needs on the client's side (the NPC's dialog)
// into the working folder at root. Throws when a file cannot be written.
void WriteDemoTexts(const std::filesystem::path& root);

// The login server's side of one sign-in, from the greeting to the ticket,
// for the server list (the client asks for the character counts) and for
// a start with an account on the command line (it chooses at once).
Script DemoLogin();

// The scenes of the tour, in their order; a scene is reached once its
// packets are sent.
inline constexpr std::string_view DemoScenes[] = {"square", "dialog", "shop", "bank", "placement", "turn", "results"};
using SceneFn = std::function<void(std::string_view scene)>;

// The game server's side of one visit: the ticket, the character list
// (with creation, random names and a refused deletion) and the world, in
// which the tour plays its scenes a pace apart, telling reached of each.
Script DemoGame(std::chrono::milliseconds pace, const SceneFn& reached);

// Both servers, listening on 127.0.0.1:4444 and :5555, each for visits
// sign-ins one after the other (a return to the character list signs in
// again). A step waits for the client at most stepLimit.
class DemoServer {
 public:
  DemoServer(int visits, std::chrono::milliseconds pace, const SceneFn& reached,
             std::chrono::milliseconds stepLimit = std::chrono::hours(12));

  // Why a port could not be listened on; empty when both listen.
  std::string Error() const;
  ScriptServer& Login() { return login_; }
  ScriptServer& Game() { return game_; }

 private:
  ScriptServer login_, game_;
  PortRelay toLogin_, toGame_;
};

}  // namespace testkit
