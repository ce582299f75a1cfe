#include "native/world/fight_facts.h"

#include "native/board/attack.h"
#include "native/board/availability.h"

namespace world {

namespace {

// The fight invitation and notice, and the NPC message, join the state
// with the fight and NPC features; until then they read as empty.
template <class C>
void noticeFields(const C& c, fightFacts& f) {
  if constexpr (requires {
                  c.Inviter;
                  c.Notice;
                }) {
    f.inviter = c.Inviter;
    f.notice = c.Notice;
  }
}

template <class N>
std::string messageOf(const N& n) {
  if constexpr (requires { n.Message; }) {
    return n.Message;
  } else {
    return "";
  }
}

}  // namespace

fightFacts fightFactsOf(const online::State& s) {
  fightFacts f;
  const online::Combat& c = s.combat();
  f.active = c.Active;
  f.started = c.Started;
  f.spectator = c.Spectator;
  f.turn = c.Turn;
  f.ownTurn = c.OwnTurn;
  f.revision = c.Revision;
  noticeFields(c, f);
  return f;
}

std::string npcMessageOf(const online::State& s) { return messageOf(s.npc()); }

base::Result<board::rules> loadFightRules(const std::filesystem::path& root) { return board::Load(root); }

std::string castRefusal(const board::rules& r, int64_t spell, const online::State& s) {
  return board::Availability(r, spell, s).Reason;
}

bool turnExhausted(const board::rules& r, const online::State& s) { return board::TurnExhausted(r, s); }

}  // namespace world
