// The fight-board rules on a full board of 4,096 cells with 16 fighters:
// the reach of a fighter that can walk the whole board, and the preview the
// board drawing builds every frame, for movement and for a spell that needs
// sight.
#include <benchmark/benchmark.h>

#include "native/board/attack.h"
#include "native/board/board_test_support.h"
#include "native/board/geometry.h"
#include "native/board/preview.h"
#include "native/maps/map.h"
#include "native/online/state.h"

namespace {

constexpr int width = 32;
constexpr int stride = 2 * width - 1;
constexpr int cellCount = 4096;
constexpr int64_t spell = 17;

maps::Map fullBoard() {
  maps::Map m = board::openMap(width, (cellCount + stride - 1) / stride);
  m.Cells.resize(cellCount);
  // Scattered pillars that block walking and sight.
  for (size_t n = 5; n < m.Cells.size(); n += 37) {
    m.Cells[n].Walkable = m.Cells[n].LineOfSight = false;
    m.Cells[n].Movement = 0;
  }
  return m;
}

// Fighter 1 in the middle of the board in its own turn, 15 more around it,
// half of them enemies, and a trap.
online::State fight(int64_t mp) {
  online::State s = board::ownTurn(2048);
  online::Combat& c = s.combat();
  for (int64_t id = 1; id <= 16; ++id) {
    int64_t cell = id == 1 ? 2048 : (id * 263 + 101) % cellCount;
    if (cell % 37 == 5) ++cell;
    online::Fighter& f = board::addFighter(s, id, cell, id % 2 == 0 ? 1 : 0);
    f.AP = 6;
    f.MP = mp;
    c.Order.push_back(id);
  }
  c.Zones.push_back({.Cell = 2048 + 3 * stride, .Radius = 2, .Trap = true, .Spawned = {}});
  s.sheet().Spells.push_back({.ID = spell, .Level = 1});
  return s;
}

void BM_ReachableWholeBoard(benchmark::State& state) {
  maps::Map m = fullBoard();
  online::State s = fight(0);
  board::CellSet occupied;
  for (const auto& [id, f] : s.combat().Fighters) occupied.insert(f.Cell);
  for (auto _ : state) {
    board::Predecessors t = board::reachable(m, 2048, 128, occupied, {});
    benchmark::DoNotOptimize(t.size());
  }
}
BENCHMARK(BM_ReachableWholeBoard)->Unit(benchmark::kMicrosecond);

void BM_InspectMovement(benchmark::State& state) {
  maps::Map m = fullBoard();
  online::State s = fight(state.range(0));
  board::rules r;
  for (auto _ : state) {
    board::preview p = board::inspect(r, m, -1, s);
    benchmark::DoNotOptimize(p.reach->size());
  }
}
BENCHMARK(BM_InspectMovement)->Arg(6)->Arg(128)->Unit(benchmark::kMicrosecond);

// The preview of a spell with sight, and the target test of every cell, as
// the drawing tints them.
void BM_InspectSpellAndTargets(benchmark::State& state) {
  maps::Map m = fullBoard();
  online::State s = fight(3);
  board::rules r;
  board::attack& a = r.spells[{spell, 1}];
  a.cost = 3;
  a.near = 1;
  a.far = 12;
  a.los = true;
  for (auto _ : state) {
    board::preview p = board::inspect(r, m, spell, s);
    int targets = 0;
    for (int64_t n = 0; n < cellCount; ++n) targets += p.target(m, n);
    benchmark::DoNotOptimize(targets);
  }
}
BENCHMARK(BM_InspectSpellAndTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
