// The fight updaters that change the whole state rather than the fight
// record alone: the combat log with its events, the buffs, the challenges
// and the fight flag, and the guards of the fight requests. All run with
// the session lock held; now is the time lines and flags are stamped with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "internal/base/clock.h"
#include "internal/base/format.h"
#include "native/online/state.h"

namespace online {

// Appends a combat line (no sender, channel "i") to the chat log.
void combatLine(State& s, std::string text, base::Time now);
// combatLine of the formatted text ("%s", "%d", "%+d").
template <class... A>
void combatLog(State& s, base::Time now, std::string_view format, const A&... args) {
  combatLine(s, base::Sprintf(format, args...), now);
}
// Records the event and writes its log line, when its kind has one.
void recordAction(State& s, CombatEvent e, base::Time now);
// The outcome actions 104, 301, 302, 304, 305, 308 and 309 (tackles,
// critical hits and failures, resisted losses) with their argument text.
void combatFeedback(State& s, int64_t action, int64_t actor, std::string_view args, base::Time now);

// The body of a "GIE" packet: one buff on a fighter.
void buffPacket(State& s, std::string_view body);
// The turn of the fighter begins: its buffs wear down and the spent ones go.
void ageBuffs(State& s, int64_t id);

// The body of a "Gd" packet: a challenge announced, or its result.
void challengePacket(State& s, std::string_view body, base::Time now);
// The body of a "Gf" packet: a fighter points out a cell.
void fightFlag(State& s, std::string_view body, base::Time now);
// The French name and description of a challenge ("%1" for the target).
std::pair<std::string_view, std::string_view> challengeText(int64_t id);

// The guards of the fight requests: the placement phase of a fighter, and
// the player's own turn in a started fight.
bool placing(const State& s);
bool playing(const State& s);

}  // namespace online
