// The fight lobby: running fights that the player may join or watch.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace online {

struct LobbyMember {};

struct Team {
  std::vector<LobbyMember> Members;
};

struct ListedFight {
  std::array<Team, 2> Teams;
};

struct Lobby {
  std::vector<ListedFight> Fights;
  // Module-private: a join or watch request awaits the server's answer.
  bool pending = false;

  Lobby Clone() const { return *this; }
  void updateLobby(std::string_view packet);
};

}  // namespace online
