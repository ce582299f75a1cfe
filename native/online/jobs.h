// The built-in job tables: the French job names, and which job owns each
// crafting-station skill and each rune skill. Filled before any task runs
// and only read afterwards. Also the readers of the job packets that the
// job list and the crafter directory share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "native/online/party.h"

namespace online {

// The job's French name, empty for an unknown job.
std::string JobName(int64_t job);
// The job owning a workshop skill, or 0.
int64_t WorkshopJob(int64_t skill);
// The magus job owning a rune skill, or 0.
int64_t MagicJob(int64_t skill);
// The job of a crafting-station skill (workshop first, then rune), or 0
// when the skill is no station skill.
int64_t StationJob(int64_t skill);
// How the jobs panel groups a job: 0 gathering, 1 crafting, 2 magus.
int64_t JobKind(int64_t job);

// One job entry of the skills packet ("<job>;<skill>~<p0>~<p1>~<p2>~<p3>,..."),
// its skills in the reverse of their packet order; nothing when the entry
// is malformed.
std::optional<Job> parseJobSkills(std::string_view entry);
// A copy of the job list whose skill lists are the copy's own.
std::vector<Job> cloneJobs(const std::vector<Job>& jobs);
// Ids of at least 1 separated by ";"; empty when any part is not one.
std::vector<int64_t> directoryIDs(std::string_view text);

}  // namespace online
