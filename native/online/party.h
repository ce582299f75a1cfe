// Party, quest journal and job records of the state.
#pragma once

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

struct JobSkill {};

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
