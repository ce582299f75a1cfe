/*
 * Checks the job tables, the reading of job packets and the tests that allow or refuse a harvest
 * or a workshop. Most cases run as rows of a table against a new State, and jobs are turned into
 * one-line summaries so that a whole list can be compared at once. The refusal tests start from
 * the state built by woodcutter(), in which harvesting is allowed, and change what the row is
 * about. The last test sends the same kinds of requests through a Session with a clock it can
 * move, and compares the lines written.
 */
#include "native/online/jobs.h"

#include <gtest/gtest.h>

#include <functional>

#include "internal/base/format.h"

#include "native/online/session_test_support.h"

namespace online {
namespace {

using namespace std::chrono_literals;
constexpr int64_t self = sessionFixture::self;

// Covers a skill of each table, ids that belong to neither (124, 170 and 0), and checks that the
// station lookup falls back from the workshop table to the rune table.
TEST(JobTables, StationJobsAndNames) {
  struct row {
    int64_t skill, workshop, magic, station;
  } rows[] = {{1, 0, 44, 44},   {101, 2, 0, 2}, {124, 0, 0, 0},   {182, 65, 0, 65},
              {169, 0, 63, 63}, {170, 0, 0, 0}, {132, 41, 0, 41}, {0, 0, 0, 0}};
  for (const row& r : rows) {
    EXPECT_EQ(WorkshopJob(r.skill), r.workshop) << r.skill;
    EXPECT_EQ(MagicJob(r.skill), r.magic) << r.skill;
    EXPECT_EQ(StationJob(r.skill), r.station) << r.skill;
  }
  struct kind {
    // The 999 is no known job and still gives 1, the kind for everything outside the two lists.
    int64_t job, kind;
  } kinds[] = {{44, 2}, {64, 2}, {26, 0}, {41, 0}, {60, 1}, {11, 1}, {999, 1}};
  for (const kind& k : kinds) EXPECT_EQ(JobKind(k.job), k.kind) << k.job;
  EXPECT_EQ(JobName(36), "Pêcheur");
  EXPECT_EQ(JobName(60), "Façonneur");
  EXPECT_EQ(JobName(999), "");
}

// A job as a line: id, level, experience and the skill ids in order.
std::string summary(const Job& j) {
  std::string out = base::Sprintf("%d:%d:%d/%d/%d:", j.ID, j.Level, j.XPMin, j.XP, j.XPMax);
  for (const JobSkill& s : j.Skills) out += base::Sprintf("%d,", s.ID);
  return out;
}

std::vector<std::string> summaries(const std::vector<Job>& jobs) {
  std::vector<std::string> out;
  for (const Job& j : jobs) out.push_back(summary(j));
  return out;
}

// The first row shows the reversal: 101 comes before 102 in the entry and after it in the job. The
// refused rows include an id of 0, a fifth parameter, and a trailing comma.
TEST(JobSkills, ParseEntries) {
  struct testCase {
    std::string entry;
    std::string want;  // empty: the entry fails
  } cases[] = {
      {"2;101~3~0~0~60,102~1~5~1~2000", "2:0:0/0/0:102,101,"},
      {"2;101", "2:0:0/0/0:101,"},
      {"2;101~~~~", "2:0:0/0/0:101,"},
      {"+2;101~-1", "2:0:0/0/0:101,"},
      {"2;", ""},
      {"2", ""},
      {"0;101", ""},
      {"x;101", ""},
      {"2;101~1~2~3~4~5", ""},
      {"2;0~1", ""},
      {"2;101~x", ""},
      {"2;101,", ""},
  };
  for (const testCase& c : cases) {
    auto j = parseJobSkills(c.entry);
    EXPECT_EQ(j ? summary(*j) : "", c.want) << c.entry;
    if (j) {
      // The entry says nothing about options, so a parsed job starts with the default least slot
      // count of 2.
      EXPECT_EQ(j->Options.MinSlots, 2) << c.entry;
    }
  }
  auto j = parseJobSkills("2;101~3~0~0~60,102~1~5~1~2000");
  ASSERT_TRUE(j);
  // After the reversal place 0 holds skill 102, the last one in the entry, with its four
  // parameters.
  EXPECT_EQ(j->Skills[0].Params, (std::array<int64_t, 4>{1, 5, 1, 2000}));
  EXPECT_TRUE(j->Skills[0].Gather());
  EXPECT_FALSE(j->Skills[1].Gather());
  // Parameters may be negative, unlike ids, which must be at least 1.
  EXPECT_EQ(parseJobSkills("2;101~-1")->Skills[0].Params[0], -1);
}

// Each row starts with an empty State and applies its packets in turn, so later packets can show
// what they keep of earlier ones. "new skills keep the level" sends skills, experience, then
// skills again, and expects level 5 to stay beside the new skill 6.
TEST(JobPackets, ApplyInOrder) {
  struct testCase {
    const char* name;
    std::vector<std::string> packets;
    std::vector<std::string> want;
  } cases[] = {
      {"skills add a job", {"JS|2;101~3~0~0~60,102~1~5~1~2000"}, {"2:0:0/0/0:102,101,"}},
      {"a bad entry is skipped", {"JS|x|2;101|0;5|24;"}, {"2:0:0/0/0:101,"}},
      {"jobs keep their order", {"JS|24;32|2;101"}, {"24:0:0/0/0:32,", "2:0:0/0/0:101,"}},
      {"new skills keep the level", {"JS|2;101", "JX|2;5;100;150;200", "JS|2;6"}, {"2:5:100/150/200:6,"}},
      {"experience", {"JS|2;101", "JX|2;5;100;150;200"}, {"2:5:100/150/200:101,"}},
      {"no next level", {"JS|2;101", "JX|2;5;100;150;0"}, {"2:5:100/150/0:101,"}},
      {"experience of an unknown job", {"JX|2;5;100;150;200"}, {}},
      {"bad experience entries",
       {"JS|2;101", "JX|2;5;100;250;200|2;0;0;0;0|2;5;-1;0;0|2;5;0;0;-1|2;5;9;8;10|2;5;0;0|2;5;0;0;0;0"},
       {"2:0:0/0/0:101,"}},
      {"the first of two entries stays", {"JS|2;101", "JX|2;5;0;0;10|2;6;0;0;10"}, {"2:5:0/0/10:101,"}},
      {"a bad entry leaves the others",
       {"JS|2;101|24;32", "JX|2;5;0;0;10|24;x|24;3;0;1;2"},
       {"2:5:0/0/10:101,", "24:3:0/1/2:32,"}},
      {"removal of the first of two", {"JS|2;1|24;32", "JS|2;1", "JR24"}, {"2:0:0/0/0:1,"}},
      {"unknown or bad removals", {"JS|2;101", "JR24", "JRx", "JR"}, {"2:0:0/0/0:101,"}},
  };
  for (const testCase& c : cases) {
    State s;
    for (const std::string& p : c.packets) s.updateJobs(p);
    EXPECT_EQ(summaries(s.Jobs), c.want) << c.name;
  }

  // The list can only hold one job of an id, so a list 2, 24, 2 is put in
  // place by hand.
  State s;
  s.updateJobs("JS|2;1|24;32");
  // Copying place 0 by hand bypasses jobsIndex, so the removal below also shows that it finds the
  // first job 2 in a list it did not build alone.
  s.Jobs.push_back(s.Jobs[0]);
  // The level of 9 marks the copy, so the check can tell which of the two jobs was removed.
  s.Jobs[2].Level = 9;
  s.updateJobs("JR2");
  EXPECT_EQ(summaries(s.Jobs), (std::vector<std::string>{"24:0:0/0/0:32,", "2:9:0/0/0:1,"}));
}

// A level-up is an event with its own record and a counter, apart from the job list.
TEST(JobPackets, LevelUps) {
  State s;
  // Level 0, a missing level, job 0, an unreadable job and a surplus number must all leave the
  // counter at 0.
  for (const char* p : {"JN2|0", "JN2", "JN0|3", "JNx|3", "JN2|3|4"}) s.updateJobs(p);
  EXPECT_EQ(s.JobLevelUp.Revision, 0u);
  s.updateJobs("JN2|7");
  EXPECT_EQ(s.JobLevelUp.ID, 2);
  EXPECT_EQ(s.JobLevelUp.Level, 7);
  EXPECT_EQ(s.JobLevelUp.Revision, 1u);
  EXPECT_TRUE(s.Jobs.empty()) << "a level-up changes no job";
  s.updateJobs("JN2|7");
  EXPECT_EQ(s.JobLevelUp.Revision, 2u) << "the same event again is a new one";
}

// Pins the limits of 2 and 8 and the rule that only the job's own workshop skills count. Skill 15
// belongs to job 13, and skill 1 is in the rune table, so neither raises the count.
TEST(JobTables, MaxSlots) {
  struct testCase {
    const char* name;
    Job job;
    int64_t want;
  } cases[] = {
      {"no skills", Job{}, 2},
      {"own workshop skill", *parseJobSkills("11;18~5,19~3"), 5},
      {"at most eight", *parseJobSkills("11;18~9"), 8},
      {"at least two", *parseJobSkills("11;18~1"), 2},
      {"another job's skill", *parseJobSkills("11;15~6"), 2},
      {"a rune skill", *parseJobSkills("44;1~6"), 2},
  };
  for (const testCase& c : cases) EXPECT_EQ(c.job.MaxSlots(), c.want) << c.name;
}

// A character with a woodcutter job of level 5: harvest skill 6 needs
// level 1, harvest skill 7 needs level 10, craft skill 101 is no harvest.
State woodcutter() {
  State s;
  s.Self = self;
  // Without an own actor under Self, sitting and gathering would both read as false.
  s.Actors[self].ID = self;
  Job j;
  j.ID = 2;
  j.Level = 5;
  // In each skill the third parameter is the level needed: 1 for skill 6 and 10 for skill 7,
  // against the job's level of 5.
  j.Skills = {{6, {1, 3, 1, 3000}}, {7, {1, 3, 10, 3000}}, {101, {3, 0, 0, 60}}};
  s.Jobs.push_back(j);
  return s;
}

// Checks each refusal and, where two reasons hold at once, which one wins: the player who sits in
// a fight gets the message about standing up.
TEST(JobTests, GatherErrorInItsOrder) {
  // One fixed moment serves both as the time of the check and as the base for GatherUntil, so
  // "gathering ended" tests the exact end and not a moment near it.
  const base::Time now = base::FakeClock().Now();
  using change = std::function<void(State&)>;
  struct testCase {
    const char* name;
    change set;
    int64_t cell, skill;
    std::string want;
  } cases[] = {
      {"free", [](State&) {}, 40, 6, ""},
      {"sitting in a fight",
       [](State& s) {
         s.Actors[self].Sitting = true;
         s.combat().Active = true;
       },
       40, 6, "Levez-vous pour récolter."},
      {"gathering", [&](State& s) { s.Actors[self].GatherUntil = now.Add(1s); }, 40, 6, "Récolte déjà en cours."},
      {"gathering ended", [&](State& s) { s.Actors[self].GatherUntil = now; }, 40, 6, ""},
      {"walking", [](State& s) { s.Moving = true; }, 40, 6, "Récolte impossible pour le moment."},
      {"loading", [](State& s) { s.LoadingMap = true; }, 40, 6, "Récolte impossible pour le moment."},
      {"autopilot", [](State& s) { s.Compass.Active = true; }, 40, 6, "Récolte impossible pour le moment."},
      {"waypoints", [](State& s) { s.Portail.Open = true; }, 40, 6, "Récolte impossible pour le moment."},
      {"npc", [](State& s) { s.npc().Actor = -3; }, 40, 6, "Récolte impossible pour le moment."},
      {"cell 4096", [](State&) {}, 4096, 6, "Ressource indisponible."},
      {"cell -1", [](State&) {}, -1, 6, "Ressource indisponible."},
      {"depleted", [](State& s) { s.DepletedWells[40] = true; }, 40, 6, "Ressource indisponible."},
      {"level", [](State&) {}, 40, 7, "Niveau 10 de Bûcheron requis."},
      {"craft skill", [](State&) {}, 40, 101, "Récolte inconnue."},
      {"unknown", [](State&) {}, 40, 55, "Récolte inconnue."},
  };
  for (const testCase& c : cases) {
    // A new state for each row, since set changes it and a leftover flag would decide the next
    // row.
    State s = woodcutter();
    c.set(s);
    auto r = s.GatherError(c.cell, c.skill, now);
    EXPECT_EQ(r ? "" : r.error().Message(), c.want) << c.name;
  }
  State broken = woodcutter();
  // Sitting would give a refusal too, so this shows that the stored error is reported ahead of it.
  broken.Err = base::Error::New("connection lost");
  broken.Actors[self].Sitting = true;
  EXPECT_EQ(broken.GatherError(40, 6, now).error().Message(), "connection lost");
}

// Skill 6 is known but belongs to no station, while skill 18 belongs to a station but to none of
// the player's jobs; both must be refused, as the two conditions are separate.
TEST(JobTests, WorkshopError) {
  const base::Time now = base::FakeClock().Now();
  using change = std::function<void(State&)>;
  struct testCase {
    const char* name;
    change set;
    int64_t cell, skill;
    bool ok;
  } cases[] = {
      {"free", [](State&) {}, 40, 101, true},
      {"no station skill", [](State&) {}, 40, 6, false},
      {"station skill of no job", [](State&) {}, 40, 18, false},
      {"cell", [](State&) {}, 4096, 101, false},
      {"sitting", [](State& s) { s.Actors[self].Sitting = true; }, 40, 101, false},
      {"gathering", [&](State& s) { s.Actors[self].GatherUntil = now.Add(1ms); }, 40, 101, false},
      {"fight", [](State& s) { s.combat().Active = true; }, 40, 101, false},
      {"autopilot", [](State& s) { s.Compass.Active = true; }, 40, 101, false},
      {"moving", [](State& s) { s.Moving = true; }, 40, 101, false},
  };
  for (const testCase& c : cases) {
    State s = woodcutter();
    c.set(s);
    auto r = s.WorkshopError(c.cell, c.skill, now);
    EXPECT_EQ(bool(r), c.ok) << c.name;
    // Every refusal in the table must carry the same text, whatever its cause.
    if (!r) {
      EXPECT_EQ(r.error().Message(), "Atelier indisponible.") << c.name;
    }
  }
}

// Each request is tried once where it should pass and at least once where it should be refused.
// The refused ones must leave no trace in the written lines compared at the end.
TEST(JobRequests, EachSendsItsActionOrRefuses) {
  sessionFixture f;
  f.onMap(10, 100);
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    // Only the job list is taken over; the actor and the map come from the fixture, which has
    // placed the player on a map.
    f.live().Jobs = woodcutter().Jobs;
  }
  EXPECT_TRUE(f.session->Gather(40, 6));
  EXPECT_EQ(f.session->Gather(40, 7).error().Message(), "Niveau 10 de Bûcheron requis.");
  EXPECT_TRUE(f.session->OpenWorkshop(41, 101));
  EXPECT_EQ(f.session->OpenWorkshop(41, 6).error().Message(), "Atelier indisponible.");
  EXPECT_TRUE(f.session->OpenCrafterList(42));
  EXPECT_EQ(f.session->OpenCrafterList(4096).error().Message(), "Liste des artisans indisponible.");
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    // Gathering for one second by the fixture's clock blocks both the crafter list and another
    // harvest.
    f.live().Actors[self].GatherUntil = f.clock.Now().Add(1s);
  }
  EXPECT_EQ(f.session->OpenCrafterList(42).error().Message(), "Liste des artisans indisponible.");
  EXPECT_EQ(f.session->Gather(40, 6).error().Message(), "Récolte déjà en cours.");
  // Moves the clock exactly to the end of the harvest, so that the refusal after it is due to the
  // autopilot and not to gathering.
  f.clock.Advance(1s);
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    f.live().Compass.Active = true;
  }
  EXPECT_EQ(f.session->OpenCrafterList(42).error().Message(), "Liste des artisans indisponible.");
  // The three accepted requests share one form, the cell followed by the skill, with 170 as the
  // fixed skill of the crafter list.
  EXPECT_EQ(f.written(), wire({"GA50040;6", "GA50041;101", "GA50042;170"}));
}

}  // namespace
}  // namespace online
