// One actor on the current map, and the members of a monster group. Value
// records: the state's actor map holds them by value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "internal/base/clock.h"

namespace online {

// What Kind says an actor is (1 to 12: a player of that class).
inline constexpr int64_t KindMonster = -2;
inline constexpr int64_t KindMonsterGroup = -3;
inline constexpr int64_t KindNPC = -4;

// One monster of a group.
struct Member {
  int64_t Template = 0;
  int64_t GFX = 0;
  int64_t Level = 0;
  int64_t ScaleX = 0, ScaleY = 0;
  std::array<int64_t, 3> Colors{-1, -1, -1};
  std::array<int64_t, 5> Accessories{};
};

struct Actor {
  bool Tomb = false;
  bool SoulReleased = false;
  bool NoCreature = false;
  // Step codes of the actor's last move broadcast.
  std::string MovePath;
  std::string Speech;
  base::Time SpeechUntil;
  int64_t Smiley = 0;
  base::Time SmileyUntil;
  // Emote 1, sitting, is held in Sitting instead.
  int64_t Emote = 0;
  // Zero when the emote was already running when the actor appeared.
  base::Time EmoteStart;
  // Zero when the emote has no end.
  base::Time EmoteUntil;
  bool Sitting = false;
  // Zero when the actor was already sitting when it appeared.
  base::Time SitStart;
  int64_t GatherCell = 0;
  base::Time GatherStart;
  base::Time GatherUntil;
  std::vector<int64_t> CraftSkills;
  int64_t ID = 0;
  int64_t Cell = 0;
  int64_t Direction = 0;
  int64_t GFX = 0;
  // For NPCs and monsters the decimal template id; for a group the
  // comma-separated template ids.
  std::string Name;
  int64_t Kind = 0;
  int64_t Template = 0;
  int64_t Level = 0;
  int64_t Grade = 0;
  int64_t Sex = 0;
  int64_t ScaleX = 100;
  int64_t ScaleY = 100;
  std::array<int64_t, 3> Colors{-1, -1, -1};
  std::array<int64_t, 5> Accessories{};
  int64_t Aura = 0;
  int64_t ExtraClip = -1;
  int64_t Artwork = 0;
  // Only ever replaced whole, so copies may share nothing else with it.
  std::vector<Member> Members;
};

}  // namespace online
