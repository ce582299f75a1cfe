// The job tables, the job list with its packets, the harvest and workshop
// tests on the state, and the requests of the map's job objects.
#include "native/online/jobs.h"

#include <algorithm>
#include <map>

#include "internal/base/format.h"
#include "internal/base/parse.h"
#include "internal/base/strings.h"
#include "native/online/cells.h"
#include "native/online/fields.h"
#include "native/online/session.h"

namespace online {

namespace {

// Gives jobsIndex the key for its searches in Jobs; find, put and eraseAt must all be passed the
// same one.
int64_t jobID(const Job& j) { return j.ID; }

// An id missing here has no name, and the "Ej" notices of such a job are dropped for that reason.
const std::map<int64_t, std::string>& jobNames() {
  static const std::map<int64_t, std::string> names{
      {2, "Bûcheron"},      {11, "Forgeron"},   {13, "Sculpteur"},    {15, "Cordonnier"}, {16, "Bijoutier"},
      {24, "Mineur"},       {26, "Alchimiste"}, {27, "Tailleur"},     {28, "Paysan"},     {36, "Pêcheur"},
      {41, "Chasseur"},     {44, "Forgerunes"}, {48, "Sculpterunes"}, {60, "Façonneur"},  {62, "Cordorunes"},
      {63, "Joaillorunes"}, {64, "Costurunes"}, {65, "Bricoleur"}};
  return names;
}

// Skill id to job, from rows of a job and its skills.
std::map<int64_t, int64_t> bySkill(std::initializer_list<std::pair<int64_t, std::initializer_list<int64_t>>> rows) {
  std::map<int64_t, int64_t> out;
  for (const auto& [job, skills] : rows) {
    // A skill named in two rows would go to the later one; the tables below name each skill once.
    for (int64_t s : skills) out[s] = job;
  }
  return out;
}

// Keys are skill ids and values are job ids, two separate number ranges that overlap: skill 11
// belongs to job 16, while 11 is also a job.
const std::map<int64_t, int64_t>& skillJobs() {
  static const std::map<int64_t, int64_t> t = bySkill({{2, {101}},
                                                       {11, {18, 19, 20, 21, 65, 67}},
                                                       {13, {15, 16, 17}},
                                                       {15, {13, 14}},
                                                       {16, {11, 12}},
                                                       {24, {32, 48, 121}},
                                                       {26, {23}},
                                                       {27, {63, 64, 123}},
                                                       {28, {22, 27, 47, 109, 122}},
                                                       {36, {133, 135}},
                                                       {41, {132, 134}},
                                                       {60, {156}},
                                                       {65, {110, 151, 171, 182}}});
  return t;
}

// Kept apart from the workshop table because MaxSlots counts workshop skills alone: a rune skill
// must not raise a job's slot count.
const std::map<int64_t, int64_t>& runeSkillJobs() {
  static const std::map<int64_t, int64_t> t = bySkill({{44, {1, 113, 115, 116, 117}},
                                                       {48, {118, 119, 120}},
                                                       {62, {163, 164}},
                                                       {63, {168, 169}},
                                                       {64, {165, 166, 167}}});
  return t;
}

// 0 can stand for "no job" because the tables hold no job with that id.
int64_t lookup(const std::map<int64_t, int64_t>& t, int64_t key) {
  auto it = t.find(key);
  return it == t.end() ? 0 : it->second;
}

// The cell follows "GA500" without padding: cell 40 and skill 6 give "GA50040;6".
std::string request(int64_t cell, int64_t skill) { return base::Sprintf("GA500%d;%d", cell, skill); }

// A decimal of at least 1.
std::optional<int64_t> positive(std::string_view s) {
  auto v = base::ParseInt(s);
  if (!v || *v < 1) return std::nullopt;
  return *v;
}

// Reads a skill id and up to four parameters: "101~3~0~0~60" gives id 101 and Params 3, 0, 0, 60.
// An unreadable parameter fails the skill, and through parseJobSkills the whole job entry.
std::optional<JobSkill> parseSkill(std::string_view piece) {
  const auto parts = base::Split(piece, '~');
  // Five parts are the id and four parameters; a sixth would make the loop write past the end of
  // Params.
  if (parts.size() > 5) return std::nullopt;
  auto id = positive(parts[0]);
  if (!id) return std::nullopt;
  JobSkill skill{.ID = *id};
  for (size_t k = 1; k < parts.size(); ++k) {
    // An empty parameter keeps its default, so "101~~~~" reads the same as "101".
    if (parts[k].empty()) continue;
    auto v = base::ParseInt(parts[k]);
    if (!v) return std::nullopt;
    skill.Params[k - 1] = *v;
  }
  return skill;
}

// An experience entry: id, level, start, current and next-level
// experience, or nothing when the numbers do not make sense.
std::optional<Job> parseExperience(std::string_view entry) {
  Job j;
  if (!parseNumbers(entry, ';', {&j.ID, &j.Level, &j.XPMin, &j.XP, &j.XPMax})) return std::nullopt;
  // A next-level value of 0 means there is none, so it is compared with the current experience
  // only when positive: 100, 150, 0 passes, 100, 250, 200 fails, and a current value equal to the
  // next-level one passes.
  if (j.Level < 1 || j.XPMin < 0 || j.XP < j.XPMin || j.XPMax < 0 || (j.XPMax > 0 && j.XPMax < j.XP)) {
    return std::nullopt;
  }
  return j;
}

}  // namespace

std::string JobName(int64_t job) {
  auto it = jobNames().find(job);
  return it == jobNames().end() ? std::string() : it->second;
}

int64_t WorkshopJob(int64_t skill) { return lookup(skillJobs(), skill); }
int64_t MagicJob(int64_t skill) { return lookup(runeSkillJobs(), skill); }

int64_t StationJob(int64_t skill) {
  const int64_t job = WorkshopJob(skill);
  return job != 0 ? job : MagicJob(skill);
}

// Jobs outside both lists, unknown ids included, count as crafting: 999 gives 1. The result
// therefore does not tell whether a job exists. The ids of kind 2 are the jobs of the rune table.
int64_t JobKind(int64_t job) {
  switch (job) {
    case 2:
    case 24:
    case 26:
    case 28:
    case 36:
    case 41: return 0;
    case 44:
    case 48:
    case 62:
    case 63:
    case 64: return 2;
    default: return 1;
  }
}

// Takes the largest first parameter among the skills that the workshop table assigns to this job,
// kept within 2 to 8. For job 11, skill 18 with 5 gives 5 and with 9 gives 8, while skill 15 with
// 6 leaves 2 because it belongs to job 13.
int64_t Job::MaxSlots() const {
  int64_t most = 2;
  for (const online::JobSkill& s : Skills) {
    if (WorkshopJob(s.ID) == ID) most = std::max(most, s.Params[0]);
  }
  return std::min<int64_t>(most, 8);
}

std::optional<Job> parseJobSkills(std::string_view entry) {
  const size_t semi = entry.find(';');
  if (semi == std::string_view::npos) return std::nullopt;
  auto id = positive(entry.substr(0, semi));
  if (!id) return std::nullopt;
  Job job;
  job.ID = *id;
  for (std::string_view piece : base::Split(entry.substr(semi + 1), ',')) {
    auto skill = parseSkill(piece);
    // One bad piece rejects the entry as a whole, and an empty piece is bad, so "2;" and "2;101,"
    // both fail.
    if (!skill) return std::nullopt;
    job.Skills.push_back(*skill);
  }
  std::reverse(job.Skills.begin(), job.Skills.end());
  return job;
}

// Vectors copy their elements, so a copy of the list is already deep.
std::vector<Job> cloneJobs(const std::vector<Job>& jobs) { return jobs; }

void Actor::stopGathering() {
  GatherCell = 0;
  GatherStart = {};
  GatherUntil = {};
}

// Returns the place of the first job with this id, or -1. Callers must test for -1 before
// indexing; SetJobOptions also sends this place to the server.
int64_t State::jobIndex(int64_t job) const {
  auto it = std::find_if(Jobs.begin(), Jobs.end(), [&](const Job& j) { return j.ID == job; });
  return it == Jobs.end() ? -1 : it - Jobs.begin();
}

// Applies one job packet, chosen by its prefix. In the "JS" and "JX" lists a malformed entry is
// skipped by itself and the others still count; other prefixes are ignored.
void State::updateJobs(std::string_view packet) {
  if (packet.starts_with("JS|")) {
    for (std::string_view entry : base::Split(packet.substr(3), '|')) {
      auto job = parseJobSkills(entry);
      if (!job) continue;
      const size_t at = jobsIndex.find(Jobs, job->ID, jobID);
      if (at == IDIndex::npos) {
        jobsIndex.put(Jobs, std::move(*job), jobID);
      } else {
        // A known job gets new skills and nothing else, so its level, experience and options
        // survive a repeated "JS" packet.
        Jobs[at].Skills = std::move(job->Skills);
      }
    }
  } else if (packet.starts_with("JX|")) {
    // From the last entry to the first: of two entries for one job, the
    // first is the one that stays.
    const auto entries = base::Split(packet.substr(3), '|');
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
      auto xp = parseExperience(*e);
      if (!xp) continue;
      const int64_t at = jobIndex(xp->ID);
      // Experience creates no job, so a "JX" that arrives before the job's "JS" is lost.
      if (at < 0) continue;
      Job& j = Jobs[at];
      // The fields are copied one by one because the parsed Job carries no skills; assigning it
      // whole would empty the list.
      j.Level = xp->Level;
      j.XPMin = xp->XPMin;
      j.XP = xp->XP;
      j.XPMax = xp->XPMax;
    }
  } else if (packet.starts_with("JN")) {
    int64_t job, level;
    if (!parseNumbers(packet.substr(2), '|', {&job, &level}) || job < 1 || level < 1) return;
    JobLevelUp.ID = job;
    JobLevelUp.Level = level;
    // Counts events, so the same job and level announced twice can still be told apart. Jobs
    // itself is not changed here.
    ++JobLevelUp.Revision;
  } else if (packet.starts_with("JR")) {
    auto job = base::ParseInt(packet.substr(2));
    if (!job) return;
    // The first job of that id only.
    if (size_t at = jobsIndex.find(Jobs, *job, jobID); at != IDIndex::npos) jobsIndex.eraseAt(Jobs, at, jobID);
  }
}

// Returns the first match in list order, or two null pointers. The pointers lead into Jobs and
// hold only until that list changes, so use them under the same lock.
std::pair<const Job*, const online::JobSkill*> State::JobSkill(int64_t skill) const {
  for (const Job& j : Jobs) {
    for (const online::JobSkill& s : j.Skills) {
      if (s.ID == skill) return {&j, &s};
    }
  }
  return {nullptr, nullptr};
}

bool State::ownSitting() const {
  auto it = Actors.find(Self);
  return it != Actors.end() && it->second.Sitting;
}

// The end is exclusive: once now equals GatherUntil the harvest is over. Without an own actor the
// answer is false.
bool State::ownGathering(base::Time now) const {
  auto it = Actors.find(Self);
  return it != Actors.end() && now.Before(it->second.GatherUntil);
}

// The order decides which message the player sees: someone sitting in a fight is told to stand up,
// not that harvesting is impossible for now. A stored connection error comes before everything
// else.
base::Result<> State::GatherError(int64_t cell, int64_t skill, base::Time now) const {
  if (Err) return base::Fail(Err);
  if (ownSitting()) return base::Fail("Levez-vous pour récolter.");
  if (ownGathering(now)) return base::Fail("Récolte déjà en cours.");
  if (LoadingMap || Moving || combat().Active || Compass.Active || npc().Active() || Portail.Open) {
    return base::Fail("Récolte impossible pour le moment.");
  }
  if (cell < 0 || cell > MaxCell || DepletedWells.contains(cell)) return base::Fail("Ressource indisponible.");
  auto [job, s] = JobSkill(skill);
  if (!s || !s->Gather()) return base::Fail("Récolte inconnue.");
  // Params[2] holds the level a harvest needs: a level 5 job with a skill asking for 10 is
  // refused. job can be used here because it is null only when s is.
  if (job->Level < s->Params[2]) return base::Failf("Niveau %d de %s requis.", s->Params[2], JobName(job->ID));
  return {};
}

// All refusals but a stored error share one message, so their order does not show. The skill must
// be a workshop or rune skill and also belong to one of the player's jobs; no level is compared.
base::Result<> State::WorkshopError(int64_t cell, int64_t skill, base::Time now) const {
  if (Err) return base::Fail(Err);
  if (StationJob(skill) == 0 || cell < 0 || cell > MaxCell || LoadingMap || Moving || combat().Active ||
      Compass.Active || npc().Active() || Portail.Open || ownSitting() || ownGathering(now) ||
      !JobSkill(skill).second) {
    return base::Fail("Atelier indisponible.");
  }
  return {};
}

// The lock is held from the test to the request, so the state cannot change in between through
// code that takes mu.
base::Result<> Session::Gather(int64_t cell, int64_t skill) {
  std::lock_guard lock(mu);
  TRY(state.GatherError(cell, skill, now()));
  return equipmentRequest(request(cell, skill));
}

base::Result<> Session::OpenWorkshop(int64_t cell, int64_t skill) {
  std::lock_guard lock(mu);
  TRY(state.WorkshopError(cell, skill, now()));
  return equipmentRequest(request(cell, skill));
}

// No job skill is needed to open the list. The 170 is in neither station table, so OpenWorkshop
// would refuse it and this request needs its own checks.
base::Result<> Session::OpenCrafterList(int64_t cell) {
  std::lock_guard lock(mu);
  if (cell < 0 || cell > MaxCell || !travelReady() || state.Compass.Active || state.ownGathering(now())) {
    return base::Fail("Liste des artisans indisponible.");
  }
  return equipmentRequest(request(cell, 170));
}

}  // namespace online
