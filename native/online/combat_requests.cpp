// The player's fight requests: duels, placement, readiness, moves, casts,
// the end of a turn and leaving the fight, all but the duel answer through
// the guarded sender; and the per-turn counters of the player's casts.
#include <algorithm>

#include "native/online/cells.h"
#include "native/online/combat_updates.h"
#include "native/online/session.h"

namespace online {

namespace {

// Bounds the width before combatPath narrows it to int; 4097 is already refused.
constexpr int64_t maxGrid = 4096;
constexpr const char* unavailable = "action indisponible";

// "GA001" and one step code a step of a fight move: the four diagonal
// neighbours (directions 1, 3, 5 and 7) only.
base::Result<std::string> combatPath(int64_t width, const std::vector<int64_t>& path) {
  if (path.size() < 2 || width < 2 || width > maxGrid) return base::Fail("invalid combat path");
  auto steps = StepCodes(int(width), path, 0b10101010);
  if (!steps) return base::Fail("invalid movement step");
  return "GA001" + *steps;
}

}  // namespace

bool placing(const State& s) {
  const Combat& c = s.combat();
  return c.Active && !c.Spectator && !c.Started;
}

bool playing(const State& s) {
  const Combat& c = s.combat();
  return c.Active && !c.Spectator && c.Started && c.Turn == s.Self;
}

// Holds mu from the check to the write, so the packet goes out in the very state the guard
// accepted. A guard must therefore not take mu itself. A stored error from ended() is reported
// ahead of any refusal.
base::Result<> Session::combatSend(std::string_view packet, const std::function<bool(const State&)>& guard) {
  std::lock_guard lock(mu);
  TRY(ended());
  if (loading || !guard(state)) return base::Fail(unavailable);
  return send(packet);
}

base::Result<> Session::Challenge(int64_t id) {
  return combatSend("GA900" + std::to_string(id), [id](const State& s) {
    return !s.combat().Active && id > 0 && id != s.Self && s.Actors.contains(id);
  });
}

// Inviter may be the player. With Self 7 and Inviter 7, accepting fails, while refusing sends
// GA9027 and so withdraws the challenge.
base::Result<> Session::AnswerDuel(bool accept) {
  std::lock_guard lock(mu);
  const int64_t inviter = state.combat().Inviter;
  if (inviter <= 0 || (accept && inviter == state.Self)) return base::Fail("défi indisponible");
  return send((accept ? "GA901" : "GA902") + std::to_string(inviter));
}

base::Result<> Session::Place(int64_t cell) {
  return combatSend("Gp" + std::to_string(cell), [cell](const State& s) {
    const Combat& c = s.combat();
    // Evaluated before placing() is checked, so the mask has to give a valid index, 0 or 1, for
    // any Team.
    const auto& places = c.Places[size_t(c.Team & 1)];
    return placing(s) && !c.Ready && std::find(places.begin(), places.end(), cell) != places.end();
  });
}

base::Result<> Session::Ready(bool ready) { return combatSend(ready ? "GR1" : "GR0", placing); }

base::Result<> Session::Cast(int64_t spell, int64_t cell) {
  if (spell < 0 || cell < 0 || cell > MaxCell) return base::Fail("invalid cast");
  // Spell 0 is the weapon and carries the cell alone: cell 100 gives GA303100, while spell 12
  // gives GA30012;100.
  const std::string packet =
      spell == 0 ? "GA303" + std::to_string(cell) : "GA300" + std::to_string(spell) + ";" + std::to_string(cell);
  return combatSend(packet, playing);
}

base::Result<> Session::CombatMove(int64_t width, const std::vector<int64_t>& path) {
  TRY_ASSIGN(std::string packet, combatPath(width, path));
  // Counted once combatPath has ensured at least two cells, so it is never below 1. A path of five
  // cells needs four movement points.
  const int64_t steps = int64_t(path.size() - 1);
  return combatSend(packet, [&](const State& s) {
    const auto own = s.combat().Fighters.find(s.Self);
    return playing(s) && own != s.combat().Fighters.end() && own->second.Cell == path[0] && own->second.MP >= steps;
  });
}

base::Result<> Session::EndTurn() { return combatSend("Gt", playing); }

base::Result<> Session::LeaveFight() {
  return combatSend("GQ", [](const State& s) { return s.combat().Active; });
}

// Continues the spell's record when it dates from the same OwnTurn and starts a new one otherwise.
// A second cast on the same fighter in turn 3 gives 2 for the spell and 2 for the target; the
// first in turn 4 starts again at 1 and 1. Without a target on the cell only the spell's count
// rises.
void Combat::used(int64_t spell, int64_t cell) {
  const Fighter* target = spellTarget(cell);
  const auto before = Casts.find(spell);
  SpellUses next{.Turn = OwnTurn, .Count = 1, .Targets = {}};
  if (before != Casts.end() && before->second.Turn == OwnTurn) {
    next.Count = fightSum(before->second.Count, 1);
    next.Targets = std::move(before->second.Targets);
  }
  if (target) {
    int64_t& n = next.Targets[target->ID];
    n = fightSum(n, 1);
  }
  Casts.insert_or_assign(spell, std::move(next));
}

}  // namespace online
