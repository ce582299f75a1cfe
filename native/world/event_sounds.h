// Which sound effect plays for which event, and when: the interface and
// game events found between two snapshots, the timed sounds of fight
// events with their per-frame limits. Effects are numbered files of the
// artwork folder's effects folder, played through the audio engine.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "internal/base/clock.h"
#include "native/online/combat.h"
#include "native/online/items.h"
#include "native/online/state.h"
#include "native/sound/engine.h"

namespace world {

// An effect number with the time at which it should play.
struct timedSound {
  int64_t id = 0;
  base::Time at;
  friend bool operator==(const timedSound&, const timedSound&) = default;
};

using playFn = std::function<void(int64_t)>;

// The item id worn in each of the 16 equipment slots, 0 where none.
std::array<int64_t, 16> wornIDs(const std::vector<online::Item>& items);
// The effect of a fight event; 0 for none. The fighter is an empty record
// when the event's fighter is not in the fight.
int64_t fightSound(const online::CombatEvent& e, const online::Fighter& f);
// Plays the due sounds of the list and drops them: at most four distinct
// ones a call, none more than half a second late; later ones stay queued.
void playSounds(std::vector<timedSound>& sounds, base::Time now, const playFn& play);
// The interface sounds of the changes from before to now (a guild message
// unless the guild channel is muted, the bank or an NPC talking, a change
// of worn items), each played once through play; nothing while sound is
// off or for another or new character.
void interactionSounds(const online::State& before, const online::State& now, const sound::Preferences& prefs,
                       bool guildMuted, const playFn& play);

}  // namespace world
