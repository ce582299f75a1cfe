// One actor on the current map, and the members of a monster group, with
// the reading of the server's actor entries and the expansion of an actor's
// walk into cells. Value records: the state's actor map holds them by value.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"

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

  // The cells of the actor's last walk, from the cell it started on to the
  // cell it stands on, expanded from MovePath one neighbour step at a time
  // on a map of the given width (2 to 4096) and number of cells (1 to
  // 4096). Empty when the path is not a valid walk that ends on Cell: fewer
  // than two step codes, a bad code, a cell outside the map, a step that is
  // not a whole number of moves in its direction, one that wraps around the
  // end of a row, or more cells than the map has. Touches no shared state.
  std::vector<int64_t> MovementPath(int64_t width, int64_t cells) const;

  // Starts an emote (1 is sitting) from the texts of a packet or a map
  // entry; fromEntry marks an emote already running when the actor
  // appeared, which gets no start time. Unknown emotes and bad durations
  // change nothing.
  void setEmote(std::string_view emote, std::string_view duration, bool fromEntry, base::Time now);
  // Ends the emote and sitting and turns the actor to the odd direction
  // beside it, as the emote packets do.
  void stopEmote();
  // Ends the emote and sitting without turning the actor.
  void clearEmote();
  // Ends a harvest: no cell, no start, no end.
  void stopGathering();
};

// The actor of one entry of an actor list ("+" or "~" then ";"-separated
// fields); nothing when the entry is not valid. now is when an emote
// that the entry carries runs out from.
std::optional<Actor> sprite(std::string_view entry, base::Time now);
// Applies an actor list ("|"-separated entries: "-" and an id removes that
// actor, any other entry adds or replaces the actor it reads as) to the
// actors of a map. A list that would put more than base::MaxMapActors
// actors on the map, or that holds a group above base::MaxGroupMembers, is
// refused whole with an error and changes nothing.
base::Result<> placeActors(std::map<int64_t, Actor>& actors, std::string_view list, base::Time now);

struct look {
  int64_t GFX = 0;
  int64_t ScaleX = 100;
  int64_t ScaleY = 100;
};
// "<gfx>^<scale x>x<scale y>"; a missing or bad scale is 100, a missing or
// bad vertical scale the horizontal one.
look appearance(std::string_view text);
// The first three texts as hexadecimal colours, -1 where none or bad.
std::array<int64_t, 3> colors(const std::vector<std::string_view>& texts);
// Five hexadecimal item templates separated by ",", 0 where missing or bad,
// 4294967295 where above 32 bits.
std::array<int64_t, 5> accessories(std::string_view text);

}  // namespace online
