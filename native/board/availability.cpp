/*
 * Decides from the rule tables and the current fight state whether a spell can be cast, and words
 * the first obstacle found. availability does the work on the rule that lookup returns,
 * Availability keeps only its verdict, and TurnExhausted repeats that check for spell 0 and each
 * known spell. Nothing is stored between calls, so the answer holds only for the state passed in.
 */
#include "native/board/availability.h"

#include <algorithm>

#include "internal/base/format.h"

namespace board {

namespace {

// The effect that raises the summon limit.
constexpr int64_t summonBuff = 182;
// Beyond this many turns a spell is out of use for the rest of the fight.
constexpr int64_t longestDelay = 62;

bool has(const std::vector<int64_t>& list, int64_t v) { return std::find(list.begin(), list.end(), v) != list.end(); }

const online::Fighter* ownFighter(const online::State& s) {
  auto it = s.combat().Fighters.find(s.Self);
  return it == s.combat().Fighters.end() ? nullptr : &it->second;
}

bool ownTurn(const online::State& s, const online::Fighter* self) {
  const online::Combat& c = s.combat();
  return self && c.Active && c.Started && !c.Spectator && !self->Dead && c.Turn == s.Self;
}

bool summonLimitReached(const online::State& s) {
  int64_t left = s.sheet().SummonLimit;
  if (const online::Fighter* self = ownFighter(s)) {
    for (const online::CombatBuff& b : self->Buffs) {
      // The larger end of the buff counts: a limit of 1 with a buff of 3 to 5 allows 6 living
      // summons.
      if (b.ID == summonBuff) left += std::max(b.Value, b.High);
    }
  }
  for (const auto& [id, f] : s.combat().Fighters) {
    if (!f.Dead && f.Summoner == s.Self) --left;
  }
  return left < 1;
}

}  // namespace

std::pair<CastCheck, attack> availability(const rules& r, int64_t spell, const online::State& s) {
  auto [rule, known] = r.lookup(spell, s);
  const online::Fighter* self = ownFighter(s);
  // An empty fighter lets states and action points be read when the own one is absent; ownTurn
  // still sees the null and refuses the cast.
  static const online::Fighter none;
  const online::Fighter& f = self ? *self : none;
  CastCheck check;
  check.Cost = rule.cost;

  std::string stateReason;
  for (int64_t st : rule.required) {
    if (!has(f.States, st)) {
      check.StateBlocked = true;
      stateReason = "État requis manquant";
      break;
    }
  }
  // Runs even after a missing state was found, so when both apply the incompatible state is the
  // one reported.
  for (int64_t st : rule.forbidden) {
    if (has(f.States, st)) {
      check.StateBlocked = true;
      stateReason = "État incompatible";
      break;
    }
  }

  const online::Combat& c = s.combat();
  online::SpellUses uses;
  if (auto it = c.Casts.find(spell); it != c.Casts.end()) uses = it->second;
  // Counted in own turns: with a delay of 3, a cast in turn 5 leaves 2 in turn 6 and 0 from turn
  // 8. A spell not yet cast has no wait.
  if (uses.Count > 0) check.Delay = std::max<int64_t>(0, rule.delay - (c.OwnTurn - uses.Turn));

  const online::Stats& sheet = s.sheet();
  // The order decides which single reason the player reads, while Cost, Delay and StateBlocked are
  // filled in whatever the outcome.
  if (!known) {
    check.Reason = "Sort inconnu";
  } else if (!ownTurn(s, self)) {
    check.Reason = "Ce n’est pas votre tour";
  } else if (check.StateBlocked) {
    check.Reason = stateReason;
  } else if (check.Delay > longestDelay) {
    check.Reason = "Ce sort ne peut plus être lancé";
  } else if (check.Delay == 1) {
    check.Reason = "Relance dans 1 tour";
  } else if (check.Delay >= 2) {
    // The cases above have taken 1 and everything beyond 62, so the plural always fits.
    check.Reason = base::Sprintf("Relance dans %d tours", check.Delay);
  } else if (rule.limit >= 1 && uses.Turn == c.OwnTurn && uses.Count >= rule.limit) {
    // The count matters only if it belongs to the current turn; one left from an earlier turn is
    // ignored.
    check.Reason = "Limite de lancers par tour atteinte";
  } else if (f.AP < check.Cost) {
    check.Reason = "PA insuffisants";
  } else if (rule.summon && sheet.HasSummonLimit && summonLimitReached(s)) {
    // Checked only when the sheet carries a summon limit; otherwise summons are not counted.
    check.Reason = "Limite d’invocations atteinte";
  } else if (sheet.Level > 0 && sheet.Level < rule.level) {
    check.Reason = "Niveau insuffisant";
  }
  // Must come after the whole chain, as an empty reason is what marks the cast as possible.
  check.OK = check.Reason.empty();
  return {std::move(check), std::move(rule)};
}

CastCheck Availability(const rules& r, int64_t spell, const online::State& s) {
  return availability(r, spell, s).first;
}

bool TurnExhausted(const rules& r, const online::State& s) {
  const online::Fighter* self = ownFighter(s);
  // Remaining movement points already mean there is something left to do, so no spell needs
  // checking.
  if (!ownTurn(s, self) || self->MP > 0) return false;
  if (Availability(r, 0, s).OK) return false;
  for (const online::Spell& sp : s.sheet().Spells) {
    if (Availability(r, sp.ID, s).OK) return false;
  }
  return true;
}

}  // namespace board
