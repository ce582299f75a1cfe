/*
 * Turns fight events and differences between two state snapshots into effect numbers and hands
 * them to the caller's play function. Fight effects wait in a timed list that playSounds works off
 * as they come due, while interface effects play at once. Nothing is remembered here between
 * calls: the caller keeps the list and both snapshots.
 */
#include "native/world/event_sounds.h"

#include <chrono>
#include <set>

namespace world {

namespace {

constexpr size_t soundsPerFrame = 4;
constexpr std::chrono::milliseconds maxLate{500};

constexpr int64_t weaponAttack = 303;
constexpr int64_t spellCast = 300;

// The sound of a death or hit: a player character by sex, or anyone else.
int64_t bySex(const online::Fighter& f, int64_t other, int64_t sexOne, int64_t nonPlayer) {
  if (f.Kind <= 0) return nonPlayer;
  return f.Sex == 1 ? sexOne : other;
}

}  // namespace

std::array<int64_t, 16> wornIDs(const std::vector<online::Item>& items) {
  std::array<int64_t, 16> out{};
  for (const online::Item& it : items) {
    // The range test also keeps the index in bounds; of two items in one slot the later stays.
    if (it.Slot >= 0 && it.Slot < 16) out[size_t(it.Slot)] = it.ID;
  }
  return out;
}

int64_t fightSound(const online::CombatEvent& e, const online::Fighter& f) {
  if (e.Kind == "cast") {
    if (e.Action == weaponAttack) return 283;
    if (e.Action == spellCast && e.Animation >= 0) return 143;
    return 0;
  }
  if (e.Kind == "death") return bySex(f, 580, 584, 585);
  if (e.Kind == "damage") return bySex(f, 749, 753, 463);
  if (e.Kind == "failure") return 610;
  if (e.Kind == "critical") return 696;
  return 0;
}

void playSounds(std::vector<timedSound>& sounds, base::Time now, const playFn& play) {
  std::vector<timedSound> waiting;
  std::set<int64_t> played;
  for (const timedSound& s : sounds) {
    if (s.at.After(now)) {
      waiting.push_back(s);
      continue;
    }
    // Late, repeated and surplus sounds are dropped, not requeued. An id counts as played only
    // after play, so a late 463 does not silence a due one.
    if (played.size() >= soundsPerFrame || now.Sub(s.at) > maxLate || played.contains(s.id)) continue;
    play(s.id);
    played.insert(s.id);
  }
  sounds = std::move(waiting);
}

// --- the world frame's event sounds ---

namespace {

constexpr int64_t guildMessage = 696;
constexpr int64_t bankOpens = 619;
constexpr int64_t npcTalks = 627;
constexpr int64_t wornChanges = 288;

// The question an NPC dialog shows; 0 until the dialog state keeps one.
template <class N>
int64_t questionOf(const N& n) {
  if constexpr (requires { n.Question; }) {
    return int64_t(n.Question);
  } else {
    return 0;
  }
}

}  // namespace

void interactionSounds(const online::State& before, const online::State& now, const sound::Preferences& prefs,
                       bool guildMuted, const playFn& play) {
  if (!prefs.Enabled || before.Self == 0 || before.Self != now.Self) return;
  if (prefs.GuildMessage && now.GuildRevision != before.GuildRevision && !guildMuted) play(guildMessage);
  // The bank comes first, so an NPC dialog that begins in the same step stays silent.
  if (now.Bank && !before.Bank) {
    play(bankOpens);
  } else if (now.npc().Active()) {
    const int64_t q = questionOf(now.npc());
    // A question of 0 is unknown and never counts as a change.
    if (!before.npc().Active() || before.npc().Actor != now.npc().Actor || (q != 0 && q != questionOf(before.npc()))) {
      play(npcTalks);
    }
  }
  if (wornIDs(now.Items) != wornIDs(before.Items)) play(wornChanges);
}

}  // namespace world
