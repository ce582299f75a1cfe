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

struct Job {
  int64_t ID = 0;
  int64_t Level = 0;
  int64_t XPMin = 0, XP = 0, XPMax = 0;
  std::vector<JobSkill> Skills;
  int64_t Options = 0;
  uint64_t OptionsRevision = 0;
};

struct JobLevelUp {
  int64_t ID = 0;
  int64_t Level = 0;
  uint64_t Revision = 0;
};

}  // namespace online
