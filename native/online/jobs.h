// The built-in job tables: the French job names, and which job owns each
// crafting-station skill and each rune skill. Filled before any task runs
// and only read afterwards.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace online
