// Party, quest journal and job records of the state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace online {

struct PartyMember {};

struct Party {
  std::vector<PartyMember> Members;
  std::string Inviter, Invitee;
  int64_t Following = 0;
};

struct Quest {};

// A copy in which every quest's lists are new.
std::vector<Quest> cloneQuests(const std::vector<Quest>& quests);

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
