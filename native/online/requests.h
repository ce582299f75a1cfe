// The request sets of the game features: small interfaces, one a feature,
// that the screens' Requests take up and that the program adapts to the
// live session. A feature that comes adds its set here (trade, market and
// quests have none yet) instead of more operations on the session class.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "internal/base/error.h"
#include "native/online/combat.h"
#include "native/online/feedback.h"
#include "native/online/items.h"
#include "native/online/state.h"

namespace online {

// Fighter id to what the server expects a cast to do to it: damage and
// heal ranges, action and movement points lost.
using PreviewHits = std::map<int64_t, CastHit>;

// Fights: the end of the own turn and the cast preview.
class FightRequests {
 public:
  virtual ~FightRequests() = default;
  // Ends the own turn ("Gt").
  virtual base::Result<> EndTurn() = 0;
  // Asks what a spell would do on a cell, once per spell, cell and revision.
  virtual base::Result<> RequestCastPreview(int64_t spell, int64_t cell) = 0;
  // The answer to the last preview request when it is ready, for this
  // spell and cell, at the fight's current revision.
  virtual std::optional<PreviewHits> PreviewFor(const State& s, int64_t spell, int64_t cell) = 0;
};

// NPCs and the dead character's soul.
class NpcRequests {
 public:
  virtual ~NpcRequests() = default;
  virtual base::Result<> ReleaseSoul() = 0;
};

// The party: locking the fight group when a fight starts.
class PartyRequests {
 public:
  virtual ~PartyRequests() = default;
  virtual void SetFightGroupAutoLock(bool on) = 0;
};

// The chat prompt and the emotes of the banner.
class ChatRequests {
 public:
  virtual ~ChatRequests() = default;
  virtual base::Result<> Say(std::string_view text) = 0;
  virtual base::Result<> Smiley(int64_t n) = 0;
  virtual base::Result<> UseEmote(int64_t id) = 0;
};

// The contacts list.
class ContactRequests {
 public:
  virtual ~ContactRequests() = default;
  virtual base::Result<> RefreshContacts() = 0;
  virtual base::Result<> AddContact(std::string_view kind, std::string_view name) = 0;
  virtual base::Result<> RemoveContact(std::string_view name) = 0;
};

// Waypoints, the autopilot and the world map's prisms.
class TravelRequests {
 public:
  virtual ~TravelRequests() = default;
  virtual base::Result<> UsePortail(int64_t map) = 0;
  virtual base::Result<> ClosePortail() = 0;
  virtual base::Result<> Autopilot(int64_t x, int64_t y) = 0;
  virtual base::Result<> WorldInfos(bool start) = 0;
};

// The skills of interactive objects: gathering, drawing water, workshops,
// the crafter directory and portails.
class SceneryRequests {
 public:
  virtual ~SceneryRequests() = default;
  virtual base::Result<> Gather(int64_t cell, int64_t skill) = 0;
  virtual base::Result<> GatherWater(int64_t cell) = 0;
  virtual base::Result<> OpenWorkshop(int64_t cell, int64_t skill) = 0;
  virtual base::Result<> OpenCrafterList(int64_t cell) = 0;
  virtual base::Result<> OpenPortail(int64_t cell, int64_t skill) = 0;
};

// The character's items, characteristics and spells.
class CharacterRequests {
 public:
  virtual ~CharacterRequests() = default;
  virtual base::Result<> MoveItem(int64_t id, int64_t slot, int64_t quantity) = 0;
  virtual base::Result<> UseItem(int64_t id) = 0;
  virtual base::Result<> DropItem(const Item& item, int64_t quantity) = 0;
  virtual base::Result<> BoostStat(int64_t stat) = 0;
  virtual base::Result<> UpgradeSpell(int64_t spell) = 0;
};

// The feedback channel: news notes, bug reports and their review. News,
// BugReply and Reports give copies of what the server answered.
class FeedbackRequests {
 public:
  virtual ~FeedbackRequests() = default;
  virtual base::Result<> RequestNews() = 0;
  // The notes and whether the list is complete.
  virtual std::pair<std::vector<NewsNote>, bool> News() = 0;
  // Title and text go escaped in one packet; one report awaits its answer
  // at a time.
  virtual base::Result<> ReportBug(std::string_view title, std::string_view text) = 0;
  // The last answer and whether one is still awaited.
  virtual std::pair<online::BugReply, bool> BugReply() = 0;
  virtual void StopAwaitingBugReply() = 0;
  virtual base::Result<> RequestReports() = 0;
  virtual online::Reports Reports() = 0;
  // Raised with every list and refusal: the list is copied only then.
  virtual int64_t ReportsSeq() = 0;
  virtual base::Result<> SetReportHandled(int64_t id, bool handled) = 0;
  virtual base::Result<> CloseReport(int64_t id) = 0;
  virtual base::Result<> GotoReport(int64_t id) = 0;
  // A system line in the chat log.
  virtual void UpdateNotice(std::string_view text) = 0;
};

}  // namespace online
