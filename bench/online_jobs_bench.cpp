// Crafting: the recipe planner as the workshop window runs it at a click,
// over a full bag; and the share of the jobs and of an open co-operative
// exchange in the per-frame snapshot.
#include <benchmark/benchmark.h>

#include <memory>

#include "native/online/craft.h"
#include "native/online/jobs.h"
#include "native/online/session.h"
#include "native/online/session_probe.h"
#include "testkit/script_server.h"

namespace {

// 300 bag stacks over 40 templates (300 to 339), of 1 to 50 items each, and
// 8 ingredients already placed; the recipe asks for 40 of 8 templates, which
// the largest stack of each covers.
struct bagOfStacks {
  bagOfStacks() {
    for (int64_t k = 0; k < 300; ++k) carried.push_back({k + 1, 300 + k % 40, 1 + k * 7 % 50, -1, "64#1#4#0#1d4+0"});
    for (int64_t k = 0; k < 8; ++k) placed.push_back({k + 1, 300 + k, 1, -2, ""});
    for (int64_t t = 0; t < 8; ++t) recipe[300 + t * 5] = 40;
  }
  std::vector<online::Item> carried, placed;
  online::Recipe recipe;
};

void BM_RecipeBatch(benchmark::State& state) {
  const bagOfStacks b;
  for (auto _ : state) {
    auto plan = online::recipeBatch(b.carried, b.placed, b.recipe, 8);
    if (!plan) {
      state.SkipWithError(plan.error().Message().c_str());
      return;
    }
    benchmark::DoNotOptimize(plan->packet.data());
  }
}
BENCHMARK(BM_RecipeBatch)->Unit(benchmark::kMicrosecond);

// The 18 jobs, each with every workshop skill of its own and ten harvest
// skills, and an open exchange with eight items in each of its lists.
void fillJobsAndExchange(online::State& st) {
  static const int64_t jobs[] = {2, 11, 13, 15, 16, 24, 26, 27, 28, 36, 41, 44, 48, 60, 62, 63, 64, 65};
  for (int64_t id : jobs) {
    online::Job j;
    j.ID = id;
    j.Level = 50;
    for (int64_t skill = 1; skill <= 200; ++skill) {
      if (online::StationJob(skill) == id) j.Skills.push_back({skill, {8, 0, 0, 90}});
    }
    for (int64_t k = 0; k < 10; ++k) j.Skills.push_back({1000 + id * 10 + k, {1, 5, 20, 3000}});
    st.Jobs.push_back(j);
  }
  online::Coop& c = st.npc().Coop;
  c.Open = true;
  c.MaxItems = 8;
  for (auto* list : {&c.Local, &c.Distant, &c.Payment, &c.Bonus}) {
    for (int64_t k = 1; k <= 8; ++k) list->push_back({k, 300 + k, 5, -2, "64#1#4#0#1d4+0"});
  }
}

void BM_SnapshotShareOfJobsAndExchange(benchmark::State& state) {
  online::State st;
  fillJobsAndExchange(st);
  for (auto _ : state) {
    std::vector<online::Job> jobs = online::cloneJobs(st.Jobs);
    online::NPC npc = st.npc().Clone();
    benchmark::DoNotOptimize(jobs.data());
    benchmark::DoNotOptimize(npc.Coop.Local.data());
  }
}
BENCHMARK(BM_SnapshotShareOfJobsAndExchange)->Unit(benchmark::kMicrosecond);

// The whole snapshot of a session without (0) and with (1) those records.
void BM_SnapshotWithJobs(benchmark::State& state) {
  testkit::ScriptServer server({{testkit::Silent()}});
  auto conn = online::socket::open(server.Address());
  if (!conn) {
    state.SkipWithError("no connection");
    return;
  }
  online::Session s(std::move(*conn), 7);
  if (state.range(0) == 1) fillJobsAndExchange(online::sessionProbe(s).state);
  for (auto _ : state) {
    online::State copy = s.Snapshot();
    benchmark::DoNotOptimize(copy.Jobs.data());
  }
}
BENCHMARK(BM_SnapshotWithJobs)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
