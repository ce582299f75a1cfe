// The per-frame snapshot of a state in its heaviest fight, with a full
// party and a long quest journal; the fight packets that a running fight
// streams, applied through the session's chain under its lock; and the
// cast-preview request that the frame loop makes every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "native/online/session.h"
#include "native/online/session_probe.h"
#include "testkit/script_server.h"

namespace {

struct fightSession {
  fightSession() : server({{testkit::Silent()}}) {
    auto conn = online::socket::open(server.Address());
    if (conn) session = std::make_unique<online::Session>(std::move(*conn), 7);
  }
  // Fills the session's state with the worst fight; false, with the
  // benchmark skipped, without a connection.
  bool worstCase(benchmark::State& state);

  testkit::ScriptServer server;
  std::unique_ptr<online::Session> session;
};

std::string fighterEntry(int64_t id, int64_t cell, int64_t team) {
  std::string e = "+" + std::to_string(cell) + ";1;0;" + std::to_string(id) + ";F" + std::to_string(id) +
                  (id > 0 ? ";3;30^100;1;12;0;-1;-1;-1;;0;0;0;0;0;0;0;0;0;0;0;" : ";-2;40^100;2;0;0;0;0;0;0;0;0;0;");
  e += "40;6;3;1;2;3;4;5;6;7;" + std::to_string(team);
  return e;
}

// 16 fighters with 30 buffs and 3 states each, 64 events, 50 zones, a
// preview of 16 hits, a party of 8 with details and 200 quests with 3
// steps each; the own fighter (7) plays.
void fillWorstCase(online::State& st) {
  st.Map = 7411;
  st.Self = 7;
  online::Combat& c = st.combat();
  c.Active = true;
  c.Started = true;
  for (int64_t k = 0; k < 16; ++k) {
    const int64_t id = k < 8 ? k + 1 : -k;
    online::Fighter& f = c.Fighters[id];
    f.ID = id;
    f.Cell = 100 + k;
    f.Name = "Fighter" + std::to_string(k);
    f.MovePath = "abcdef";
    f.Buffs.assign(30, {1, 2, 3, 4});
    f.States = {1, 2, 3};
    st.Actors[id] = f;
  }
  for (int64_t k = 0; k < 64; ++k) c.Events.push_back({k + 1, "damage", 1, 100, 0, -10});
  for (int64_t k = 0; k < 50; ++k) c.Zones.push_back({k, 2, 3, k % 2 == 0, {}});
  c.Turn = 7;
  c.Preview.Ready = true;
  for (const auto& [id, f] : c.Fighters) c.Preview.Hits[id] = {8, 12, 0, 0, 1, 0};
  c.Order = {1, -8, 2, -9, 3, -10};
  c.Places[0] = {1, 2, 3, 4, 5};
  c.Places[1] = {6, 7, 8, 9, 10};
  for (int64_t k = 0; k < 8; ++k) {
    online::PartyMember m;
    m.ID = k + 7;
    m.Name = "Member" + std::to_string(k);
    m.Level = 50;
    m.Map = 7411;
    m.GFX = 30;
    m.HP = m.MaxHP = 200;
    m.Initiative = 100;
    st.Party.Members.push_back(m);
  }
  for (int64_t q = 1; q <= 200; ++q) {
    online::Quest& quest = st.Quests.emplace_back();
    quest.ID = q;
    for (int64_t s = 1; s <= 3; ++s) {
      online::QuestStep step;
      step.ID = s;
      step.Objectives = {{1, false}, {2, true}};
      step.Previous = {s - 1};
      step.Next = {s + 1};
      step.Params = {"Ann", "7411"};
      quest.Steps.push_back(step);
    }
  }
}

bool fightSession::worstCase(benchmark::State& state) {
  if (!session) {
    state.SkipWithError("no connection");
    return false;
  }
  fillWorstCase(online::sessionProbe(*session).state);
  return true;
}

double medianMicros(std::vector<std::chrono::nanoseconds> v) {
  if (v.empty()) return 0;
  auto mid = v.begin() + ptrdiff_t(v.size() / 2);
  std::nth_element(v.begin(), mid, v.end());
  return double(mid->count()) / 1000.0;
}

// Applies the burst once per iteration, one packet per lock hold as the
// reader task does; reports packets per second and the median over the
// bursts of each burst's longest lock hold.
void applyBursts(benchmark::State& state, online::Session& s, const std::vector<std::string>& burst) {
  std::vector<std::chrono::nanoseconds> longest;
  int64_t packets = 0;
  for (auto _ : state) {
    std::chrono::nanoseconds hold{0};
    for (const auto& p : burst) {
      std::lock_guard lock(online::sessionProbe(s).mu);
      auto t0 = std::chrono::steady_clock::now();
      auto r = online::sessionProbe(s).apply(p);
      hold = std::max(hold, std::chrono::steady_clock::now() - t0);
      if (!r) {
        state.SkipWithError(r.error().Message().c_str());
        return;
      }
    }
    longest.push_back(hold);
    packets += int64_t(burst.size());
  }
  state.SetItemsProcessed(packets);
  state.counters["burst_longest_hold_us"] = medianMicros(std::move(longest));
}

void BM_SnapshotWorstFight(benchmark::State& state) {
  fightSession b;
  if (!b.worstCase(state)) return;
  online::Session& s = *b.session;
  std::vector<std::chrono::nanoseconds> holds;
  for (auto _ : state) {
    online::State copy = s.Snapshot();
    benchmark::DoNotOptimize(copy.combat().Fighters.size());
    // The part of the snapshot taken under the lock: the copy itself.
    state.PauseTiming();
    {
      std::lock_guard lock(online::sessionProbe(s).mu);
      auto t0 = std::chrono::steady_clock::now();
      online::State held = online::sessionProbe(s).state;
      holds.push_back(std::chrono::steady_clock::now() - t0);
      benchmark::DoNotOptimize(held.Quests.size());
    }
    state.ResumeTiming();
  }
  state.counters["median_lock_hold_us"] = medianMicros(std::move(holds));
}
BENCHMARK(BM_SnapshotWorstFight)->Unit(benchmark::kMicrosecond);

// Bursts of stats packets for eight fighters, position packets and fighter
// lists of four entries during a running fight.
void BM_FightPackets(benchmark::State& state) {
  fightSession b;
  if (!b.worstCase(state)) return;
  online::Session& s = *b.session;
  std::vector<std::string> burst;
  std::string gtm = "GTM", gic = "GIC", gm = "GM";
  for (int64_t k = 0; k < 8; ++k) {
    const int64_t id = k + 1;
    gtm += "|" + std::to_string(id) + ";0;40;6;3;" + std::to_string(100 + k) + ";0;60;1;2;3;4;5;6;7;0;0;0;0;0";
    gic += "|" + std::to_string(id) + ";" + std::to_string(200 + k) + ";1";
  }
  for (int64_t k = 0; k < 4; ++k) gm += "|" + fighterEntry(-8 - k, 300 + k, 1);
  for (int k = 0; k < 20; ++k) {
    burst.push_back(gtm);
    burst.push_back(gic);
    burst.push_back(gm);
  }
  applyBursts(state, s, burst);
}
BENCHMARK(BM_FightPackets)->Unit(benchmark::kMicrosecond);

// A burst of a running fight as the reader task applies it: for each of
// the other fighters a move and a damage action, a buff and the turn start
// that wears it off, with a stats packet for all and a glyph laid and
// lifted.
void BM_FightActionBurst(benchmark::State& state) {
  fightSession b;
  if (!b.worstCase(state)) return;
  online::Session& s = *b.session;
  std::string gtm = "GTM";
  for (const auto& [id, f] : online::sessionProbe(s).state.combat().Fighters) {
    gtm += "|" + std::to_string(id) + ";0;40;6;3;" + std::to_string(f.Cell) + ";0;60;1;2;3;4;5;6;7";
  }
  std::vector<std::string> burst;
  for (const auto& [id, f] : online::sessionProbe(s).state.combat().Fighters) {
    if (id == 7) continue;
    const std::string who = std::to_string(id);
    burst.push_back("GA;1;" + who + ";bbhbcc");
    burst.push_back("GA;100;" + who + ";7,-3");
    burst.push_back("GIE101;" + who + ";-1;0;0;;1;12");
    burst.push_back("GTS" + who + "|29000");
  }
  burst.push_back(gtm);
  burst.push_back("GDZ|+300;2;3");
  burst.push_back("GDZ|-300;2;3");
  applyBursts(state, s, burst);
}
BENCHMARK(BM_FightActionBurst)->Unit(benchmark::kMicrosecond);

// The frame loop's preview request with the spell and cell unchanged:
// after the first frame nothing is written.
void BM_CastPreviewUnchanged(benchmark::State& state) {
  fightSession b;
  if (!b.worstCase(state)) return;
  online::Session& s = *b.session;
  for (auto _ : state) {
    auto r = s.RequestCastPreview(5, 200);
    if (!r) {
      state.SkipWithError(r.error().Message().c_str());
      return;
    }
  }
}
BENCHMARK(BM_CastPreviewUnchanged)->Unit(benchmark::kNanosecond);

}  // namespace
