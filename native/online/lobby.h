// The fight lobby: the fights of the current map as the server announces
// them, with their two teams, the team members and the options each team
// leader set, and the answer to the player's last join or watch request.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/limits.h"
#include "native/online/id_index.h"
#include "native/online/party.h"

namespace online {

struct State;

struct ListedMember {
  // 0 when the server did not give it.
  int64_t ID = 0;
  int64_t Level = 0;
  std::string Name;
};

struct ListedTeam {
  // 0 when the server did not give it.
  int64_t Leader = 0;
  // The cell of the team's marker.
  int64_t Cell = 0;
  int64_t Count = 0;
  bool Monster = false;
  // Closed to newcomers.
  bool Locked = false;
  bool Help = false;
  bool BlockSpectators = false;
  // Open to the leader's party only.
  bool PartyOnly = false;
  // In packet order.
  std::vector<ListedMember> Members = {};

  // Whether the player, with that party, may enter the team.
  bool CanJoin(const Party& party) const;
};

struct ListedFight {
  // Above 0.
  int64_t ID = 0;
  // A started fight can only be watched, one not started only joined.
  bool Started = false;
  std::array<ListedTeam, 2> Teams;
};

struct Lobby {
  // Fights on the map as last reported.
  int64_t Count = 0;
  // In the order the server listed or announced them.
  std::vector<ListedFight> Fights;
  // Module-private: the cap of Fights and where each id stands in it.
  IDIndex fightIndex{base::MaxListedFights, "listed fights"};
  // Why the last join or watch request was refused; empty for none.
  std::string Error;
  // Module-private: a join or watch request awaits the server's answer.
  bool pending = false;

  Lobby Clone() const { return *this; }
  // Every packet the earlier links left; takes none.
  void updateLobby(std::string_view packet);
  // The first listed fight with the id; null for none.
  ListedFight* find(int64_t id);
  const ListedFight* find(int64_t id) const;
  // The first team led by leader among the fights not started; null for
  // none or for leader 0.
  ListedTeam* team(int64_t leader);
};

// Not in a fight and no duel invitation pending: the fight list and the
// trade and co-operative crafting invitations may be asked for.
bool lobbyAvailable(const State& s);

}  // namespace online
