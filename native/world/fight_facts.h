// What the world loop reads of the fight, the fight requests its fight
// comforts send, and the fight-board rules they ask. The state's fight
// record and the session's fight requests grow with the fight features;
// this is the one place that turns them into what the world loop needs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "internal/base/error.h"
#include "native/board/attack.h"
#include "native/online/requests.h"
#include "native/online/state.h"

namespace world {

struct fightFacts {
  bool active = false;
  // Placement is over.
  bool started = false;
  bool spectator = false;
  // The fighter whose turn it is.
  int64_t turn = 0;
  // Counter of the own fighter's turns in this fight.
  int64_t ownTurn = 0;
  int64_t revision = 0;
  // Player inviting to a fight; 0 none.
  int64_t inviter = 0;
  // The last fight notice.
  std::string notice;
};

fightFacts fightFactsOf(const online::State& s);

// The last NPC message text; empty until the NPC features keep one.
std::string npcMessageOf(const online::State& s);

// The fight requests of the automatic end of turn and the cast preview.
using fightRequests = online::FightRequests;
using previewHits = online::PreviewHits;

// The fight-board rules read once at start-up from <root>/sql/donnees.
base::Result<board::rules> loadFightRules(const std::filesystem::path& root);
// Why the own fighter cannot cast the spell now; empty when it can.
std::string castRefusal(const board::rules& r, int64_t spell, const online::State& s);
// The own turn runs and the fighter has nothing left to do.
bool turnExhausted(const board::rules& r, const online::State& s);

}  // namespace world
