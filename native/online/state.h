// The game state: everything the client knows of the world and its own
// character. The session keeps the live one behind its lock; every frame
// gets a copy whose lists and maps are its own.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/error.h"
#include "internal/emotes/emotes.h"
#include "internal/base/limits.h"
#include "native/online/id_index.h"
#include "native/online/actor.h"
#include "native/online/chat.h"
#include "native/online/combat.h"
#include "native/online/contacts.h"
#include "native/online/items.h"
#include "native/online/lobby.h"
#include "native/online/npc.h"
#include "native/online/party.h"
#include "native/online/resources.h"
#include "native/online/stats.h"
#include "native/online/travel.h"

namespace online {

// The emotes that can ever be learned: 1 to 16, 19 and 21 (bit n - 1).
inline constexpr uint32_t KnownEmotes = emotes::KnownMask;

// The embedded records are bases, so their fields read as fields of the
// state (the chat's Messages are the state's Messages).
struct State : Stats, Chat, NPC, Combat, Lobby {
  uint32_t Emotes = 0;
  uint64_t EmoteRevision = 0;
  int64_t ServerID = 0;
  std::vector<Contact> Contacts;
  struct Party Party;
  std::vector<Quest> Quests;
  uint64_t QuestRevision = 0;
  std::vector<Job> Jobs;
  // Module-private: the cap of Jobs and where each id stands in it.
  IDIndex jobsIndex{base::MaxJobs, "jobs"};
  struct JobLevelUp JobLevelUp;
  struct ItemFound ItemFound;
  bool CraftPublic = false;
  std::vector<Prism> Prisms;
  PortailMenu Portail;
  std::vector<int64_t> OpenCells;
  // Cell to item template.
  std::map<int64_t, int64_t> GroundItems;
  std::map<int64_t, bool> DepletedWells;
  std::map<int64_t, ResourceFrame> ResourceFrames;
  // Monster group to the experience it offers.
  std::map<int64_t, int64_t> GroupXP;
  struct Compass Compass;
  // Module-private: the life regeneration clock; regenInterval 0 when the
  // character does not regenerate.
  base::Time regenStart;
  base::Duration regenInterval{0};
  // The version date of the current map's movie.
  std::string Date;
  // The key of the current map's cell data, possibly empty.
  std::string Key;
  // 0 until the first map change completes.
  int64_t Map = 0;
  int64_t Self = 0;
  // Empty until the first map change.
  std::map<int64_t, online::Actor> Actors;
  // Oldest first.
  std::vector<Firework> Fireworks;
  bool Moving = false;
  // Only ever true in a copy: a map change or map exit is pending.
  bool LoadingMap = false;
  bool MoveApproved = false;
  // The error that ended the session; set once and never cleared.
  base::Error Err;

  Stats& sheet() { return *this; }
  const Stats& sheet() const { return *this; }
  Chat& chat() { return *this; }
  const Chat& chat() const { return *this; }
  NPC& npc() { return *this; }
  const NPC& npc() const { return *this; }
  Combat& combat() { return *this; }
  const Combat& combat() const { return *this; }
  Lobby& lobby() { return *this; }
  const Lobby& lobby() const { return *this; }

  // The sheet's packets, and "Oa" (an actor's visible equipment), which
  // changes the actor on the map and the fighter of the same id.
  void updateStats(std::string_view packet);
  // The emote packets: "eUK" (an actor's emote), "eL" (the emotes learned),
  // "eA" and "eR" (one emote learned or unlearned).
  void updateEmote(std::string_view packet, base::Time now);
  // The life points at now: HP plus one point for every whole regeneration
  // interval since regenStart, at most MaxHP.
  int64_t healthAt(base::Time now) const;

  // The position of the first job with that id in Jobs; -1 for none.
  int64_t jobIndex(int64_t job) const;
  // The first job that has the skill, with that skill; null when none has.
  std::pair<const Job*, const online::JobSkill*> JobSkill(int64_t skill) const;
  // Why the own character may not harvest with the skill at the cell now,
  // or none; the connection's error first.
  base::Result<> GatherError(int64_t cell, int64_t skill, base::Time now) const;
  // Why the own character may not use the crafting station at the cell with
  // the skill now, or none; the connection's error first.
  base::Result<> WorkshopError(int64_t cell, int64_t skill, base::Time now) const;
  // The own actor sits, or gathers until after now.
  bool ownSitting() const;
  bool ownGathering(base::Time now) const;

  // Updaters that other features of the module fill in.
  void updateTravel(std::string_view packet);
  // "GX" (a group's experience) refuses a group beyond base::MaxMapActors.
  base::Result<> updateGroupXP(std::string_view packet);
  // The world information (the text after "CW"): replaces Prisms.
  void worldInfos(std::string_view rest);
  // The resource states (the text after "GDF|").
  void updateResources(std::string_view rest, base::Time now);
  // The ground-item packets and the refusals of a drop; true when the
  // packet was one of them.
  bool groundPacket(std::string_view packet);

  // The chat packets (Chat), and the contact list with its friends coming
  // and going; lines are logged at now.
  void updateChat(std::string_view packet, base::Time now);
  void updateContacts(std::string_view packet, base::Time now);

  // The fight's end packet ("GV", or "GE" with the results): closes the
  // fight and fills Result, Rewards and DurationMS.
  void endCombat(std::string_view packet);
  // One fighter entry of a fight's actor list ("-" and an id removes that
  // fighter); summoner 0 for none. An entry that fails a check changes
  // nothing.
  void addFighter(std::string_view entry, int64_t summoner);
  // Stores a fighter and keeps Actors, and for the own fighter the sheet's
  // points and the fight's Team and Ready, in step with it.
  void fighter(const Fighter& f);

  // The updaters of the online game features.
  void updateParty(std::string_view packet);
  void updateQuests(std::string_view packet);
  void updateJobs(std::string_view packet);
  // Trade invitations and the end of every exchange; chat lines at now.
  void updatePlayerTrade(std::string_view packet, base::Time now);
  void updateCoop(std::string_view packet, base::Time now);
  // The exchange contents and readiness, while an exchange is open.
  void updateBarter(std::string_view packet);
  void updateCraft(std::string_view packet);
  // Job options, public listings and the crafter directory; the listing
  // notices are logged at now.
  void updateJobDirectory(std::string_view packet, base::Time now);
};

inline constexpr size_t MaxFireworks = 32;

}  // namespace online
