#include "native/online/jobs.h"

#include <gtest/gtest.h>

#include <functional>

#include "native/online/session_test_support.h"

namespace online {
namespace {

using namespace std::chrono_literals;
constexpr int64_t self = sessionFixture::self;

TEST(JobTables, StationJobsAndNames) {
  struct row {
    int64_t skill, workshop, magic, station;
  } rows[] = {{1, 0, 44, 44},   {101, 2, 0, 2},    {124, 0, 0, 0},     {182, 65, 0, 65},
              {169, 0, 63, 63}, {170, 0, 0, 0},    {132, 41, 0, 41},   {0, 0, 0, 0}};
  for (const row& r : rows) {
    EXPECT_EQ(WorkshopJob(r.skill), r.workshop) << r.skill;
    EXPECT_EQ(MagicJob(r.skill), r.magic) << r.skill;
    EXPECT_EQ(StationJob(r.skill), r.station) << r.skill;
  }
  EXPECT_EQ(JobName(36), "Pêcheur");
  EXPECT_EQ(JobName(60), "Façonneur");
  EXPECT_EQ(JobName(999), "");
}

// A character with a woodcutter job of level 5: harvest skill 6 needs
// level 1, harvest skill 7 needs level 10, craft skill 101 is no harvest.
State woodcutter() {
  State s;
  s.Self = self;
  s.Actors[self].ID = self;
  Job j;
  j.ID = 2;
  j.Level = 5;
  j.Skills = {{6, {1, 3, 1, 3000}}, {7, {1, 3, 10, 3000}}, {101, {3, 0, 0, 60}}};
  s.Jobs.push_back(j);
  return s;
}

TEST(JobTests, GatherErrorInItsOrder) {
  const base::Time now = base::FakeClock().Now();
  using change = std::function<void(State&)>;
  struct testCase {
    const char* name;
    change set;
    int64_t cell, skill;
    std::string want;
  } cases[] = {
      {"free", [](State&) {}, 40, 6, ""},
      {"sitting in a fight", [](State& s) { s.Actors[self].Sitting = true; s.combat().Active = true; }, 40, 6,
       "Levez-vous pour récolter."},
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
    State s = woodcutter();
    c.set(s);
    auto r = s.GatherError(c.cell, c.skill, now);
    EXPECT_EQ(r ? "" : r.error().Message(), c.want) << c.name;
  }
  State broken = woodcutter();
  broken.Err = base::Error::New("connection lost");
  broken.Actors[self].Sitting = true;
  EXPECT_EQ(broken.GatherError(40, 6, now).error().Message(), "connection lost");
}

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
    if (!r) {
      EXPECT_EQ(r.error().Message(), "Atelier indisponible.") << c.name;
    }
  }
}

TEST(JobRequests, EachSendsItsActionOrRefuses) {
  sessionFixture f;
  f.onMap(10, 100);
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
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
    f.live().Actors[self].GatherUntil = f.clock.Now().Add(1s);
  }
  EXPECT_EQ(f.session->OpenCrafterList(42).error().Message(), "Liste des artisans indisponible.");
  EXPECT_EQ(f.session->Gather(40, 6).error().Message(), "Récolte déjà en cours.");
  f.clock.Advance(1s);
  {
    std::lock_guard lock(sessionProbe(*f.session).mu);
    f.live().Compass.Active = true;
  }
  EXPECT_EQ(f.session->OpenCrafterList(42).error().Message(), "Liste des artisans indisponible.");
  EXPECT_EQ(f.written(), wire({"GA50040;6", "GA50041;101", "GA50042;170"}));
}

}  // namespace
}  // namespace online
