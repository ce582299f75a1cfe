// Party, quest journal and job records of the state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace online {

inline constexpr size_t MaxPartyMembers = 8;

struct PartyMember {
  // Positive.
  int64_t ID = 0;
  int64_t Level = 0;
  // Where the member is; Cell 0 when only the map is known.
  int64_t Map = 0;
  int64_t Cell = 0;
  std::string Name;
  // The details, all 0 until the server sent them.
  int64_t GFX = 0;
  std::array<int64_t, 3> Colors{};
  std::array<int64_t, 5> Accessories{};
  int64_t HP = 0;
  int64_t MaxHP = 0;
  int64_t Initiative = 0;
  int64_t Prospecting = 0;
};

struct Party {
  // The player included, at most MaxPartyMembers; empty outside a party.
  std::vector<PartyMember> Members;
  // The names of the pending invitation; empty for none.
  std::string Inviter, Invitee;
  // The member the player follows; 0 for none.
  int64_t Following = 0;

  // The members are values: the copy has a member list of its own.
  Party clone() const { return *this; }
  // The member details (the text after "PM+" or "PM~"): applied to every
  // member named, or to none when one entry is bad.
  void updateDetails(std::string_view body);
};

struct QuestObjective {
  int64_t ID = 0;
  bool Completed = false;
};

struct QuestStep {
  int64_t ID = 0;
  std::vector<QuestObjective> Objectives;
  // The steps before this one, nearest first.
  std::vector<int64_t> Previous;
  std::vector<int64_t> Next;
  // 0 when none was given.
  int64_t Dialog = 0;
  std::vector<std::string> Params;
};

// The most steps a quest keeps between two quest lists; further new step
// ids are dropped.
inline constexpr size_t MaxQuestSteps = 256;

struct Quest {
  // Positive and unique in the list.
  int64_t ID = 0;
  int64_t Order = 0;
  bool Completed = false;
  // The steps whose details arrived since the last quest list, one per step
  // id, in order of arrival.
  std::vector<QuestStep> Steps;
};

// A copy in which every quest's lists are new.
std::vector<Quest> cloneQuests(const std::vector<Quest>& quests);
// A step text ("|"-separated: id, objectives, previous and next steps,
// dialog and parameters); nothing when any part breaks its rule.
std::optional<QuestStep> parseQuestStep(std::string_view text);

// One skill of a job, with the four numbers the server sends for it (for a
// harvest: least and greatest quantity, the job level it needs, its time).
struct JobSkill {
  int64_t ID = 0;
  std::array<int64_t, 4> Params{};
  // A positive greatest quantity marks a harvest skill.
  bool Gather() const { return Params[1] > 0; }
};

// The craft options a crafter lists a job with.
struct JobOptions {
  // Bit 0 the work is paid, bit 1 it is free when the craft fails, bit 2
  // the customer brings every resource.
  int64_t Flags = 0;
  // The fewest ingredients a recipe must have, 2 to 8.
  int64_t MinSlots = 2;
};

struct Job {
  int64_t ID = 0;
  // 0 until the first experience packet names the job.
  int64_t Level = 0;
  // XPMax is 0 when there is no next level.
  int64_t XPMin = 0, XP = 0, XPMax = 0;
  std::vector<JobSkill> Skills;
  JobOptions Options;
  // Raised each time the server confirms new options.
  uint64_t OptionsRevision = 0;

  // The most ingredient slots of the job's own workshop skills, 2 to 8:
  // the largest least slot count the job's options may ask for.
  int64_t MaxSlots() const;
};

struct JobLevelUp {
  int64_t ID = 0;
  int64_t Level = 0;
  uint64_t Revision = 0;
};

}  // namespace online
