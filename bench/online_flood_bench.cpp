// Floods of a hostile game server through the session's whole packet
// dispatch, each packet under the session lock as the reader task applies
// it: each list the server grows entry by entry gets n packets that each
// add a new entry (market offers and templates, the bank, the inventory,
// jobs, listed fights, crafters, fighters and board zones). Reports the
// entries the list holds at the end and the heap the flood left in use,
// which stop growing once a list is at its cap.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "native/online/session.h"
#include "native/online/session_probe.h"
#include "testkit/script_server.h"

namespace {

struct floodSession {
  floodSession() : server({{testkit::Silent()}}) {
    auto conn = online::socket::open(server.Address());
    if (conn) session = std::make_unique<online::Session>(std::move(*conn), 7);
  }
  bool apply(benchmark::State& state, const std::string& packet) {
    online::sessionProbe probe(*session);
    std::lock_guard lock(probe.mu);
    auto r = probe.apply(packet);
    if (!r) state.SkipWithError(r.error().Message().c_str());
    return bool(r);
  }
  online::State& live() { return online::sessionProbe(*session).state; }

  testkit::ScriptServer server;
  std::unique_ptr<online::Session> session;
};

struct flood {
  // Packets that open the window or the fight the list belongs to.
  std::vector<std::string> setup;
  // The k-th packet of the flood, from 1.
  std::function<std::string(int64_t)> packet;
  // The entries of the list.
  std::function<size_t(const online::State&)> entries;
  // What the player's own requests would have set, done to the state.
  std::function<void(online::State&)> prepare = [](online::State&) {};
};

std::string hex(int64_t v) {
  char b[24];
  std::snprintf(b, sizeof b, "%llx", static_cast<unsigned long long>(v));
  return b;
}

const std::string effects = "7d#a#0#0#0d0+10";

// Bytes of the heap in use, the large blocks that have their own mappings
// included.
double heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return double(m.uordblks) + double(m.hblkhd);
}

// Each iteration builds a new session, opens the list's window and applies
// the n packets of the flood; only the flood is timed.
void run(benchmark::State& state, const flood& f) {
  const int64_t n = state.range(0);
  std::vector<std::string> packets;
  packets.reserve(size_t(n));
  for (int64_t k = 1; k <= n; ++k) packets.push_back(f.packet(k));
  size_t entries = 0;
  double retained = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto b = std::make_unique<floodSession>();
    if (!b->session) {
      state.SkipWithError("no connection");
      return;
    }
    for (const auto& p : f.setup) {
      if (!b->apply(state, p)) return;
    }
    f.prepare(b->live());
    const double before = heapInUse();
    state.ResumeTiming();
    for (const auto& p : packets) {
      if (!b->apply(state, p)) return;
    }
    state.PauseTiming();
    retained = heapInUse() - before;
    entries = f.entries(b->live());
    b.reset();
    state.ResumeTiming();
  }
  state.counters["entries"] = double(entries);
  state.counters["retainedMB"] = retained / double(1 << 20);
  state.counters["packets/s"] = benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

const std::vector<std::string> market = {"ECK11|1,10,100;2,3;2.5;60;5;-3;336", "EHL2|1", "EHl1"};
const std::string fightJoin = "GJK2|0|1|0|0|0";

void BM_FloodMarketOffers(benchmark::State& state) {
  run(state,
      {market,
       [](int64_t k) { return "EHm+" + std::to_string(k) + "|1|" + effects + "|" + std::to_string(k) + "||900"; },
       [](const online::State& s) { return s.npc().Auction.Offers.size(); }});
}

void BM_FloodMarketTemplates(benchmark::State& state) {
  run(state, {market, [](int64_t k) { return "EHM+" + std::to_string(k + 1); },
              [](const online::State& s) { return s.npc().Auction.Templates.size(); }});
}

void BM_FloodBank(benchmark::State& state) {
  run(state,
      {{"ECK5"},
       [](int64_t k) { return "EsKO+" + std::to_string(k) + "|3|" + std::to_string(1000 + k % 500) + "|" + effects; },
       [](const online::State& s) { return s.npc().Stored.size(); }});
}

void BM_FloodInventory(benchmark::State& state) {
  run(state, {{},
              [](int64_t k) { return "OAKO" + hex(k) + "~3e8~1~~" + effects; },
              [](const online::State& s) { return s.Items.size(); }});
}

void BM_FloodJobs(benchmark::State& state) {
  run(state, {{},
              [](int64_t k) { return "JS|" + std::to_string(k) + ";101~3~0~0~60,102~1~5~1~2000"; },
              [](const online::State& s) { return s.Jobs.size(); }});
}

void BM_FloodLobbyFights(benchmark::State& state) {
  run(state, {{},
              [](int64_t k) { return "Gc+" + std::to_string(k) + ";0|8;100;0|-5;200;1"; },
              [](const online::State& s) { return s.lobby().Fights.size(); }});
}

void BM_FloodCrafters(benchmark::State& state) {
  run(state, {{"ECK14|11;16"},
              [](int64_t k) {
                return "EJ+11;" + std::to_string(k) + ";Tamsin" + std::to_string(k) +
                       ";50;7411;1;3;1;-1,255,16777215;a,b;1,3";
              },
              [](const online::State& s) { return s.npc().CrafterList.Crafters.size(); },
              // The crafters of job 11, as asked for by the directory window.
              [](online::State& s) { s.npc().CrafterList.Job = 11; }});
}

void BM_FloodFighters(benchmark::State& state) {
  run(state, {{fightJoin},
              [](int64_t k) {
                return "GM|+" + std::to_string(k % 4096) + ";1;0;-" + std::to_string(k) +
                       ";-F;-2;40^100;2;0;0;0;0;0;0;0;0;0;40;5;3;0;0;0;0;0;0;0;1";
              },
              [](const online::State& s) { return s.combat().Fighters.size(); }});
}

void BM_FloodZones(benchmark::State& state) {
  run(state, {{fightJoin},
              [](int64_t k) { return "GDZ|+" + std::to_string(k % 4096) + ";1;" + std::to_string(k / 4096); },
              [](const online::State& s) { return s.combat().Zones.size(); }});
}

// The same zone announced again and again.
void BM_FloodEqualZones(benchmark::State& state) {
  run(state, {{fightJoin},
              [](int64_t) { return std::string("GDZ|+300;1;5"); },
              [](const online::State& s) { return s.combat().Zones.size(); }});
}

}  // namespace

BENCHMARK(BM_FloodMarketOffers)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FloodMarketTemplates)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FloodBank)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FloodInventory)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FloodJobs)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FloodLobbyFights)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FloodCrafters)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FloodFighters)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FloodZones)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FloodEqualZones)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1);
