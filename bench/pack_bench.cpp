// One frame of the movement tracker on a crowded map: 300 actors, 40 of
// them monster groups with followers, a steady trickle of new moves, and
// the follower poses taken right after the update, as the world frame does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "internal/base/clock.h"
#include "internal/base/pcg.h"
#include "native/maps/map.h"
#include "native/motion/tracker.h"
#include "native/online/cells.h"
#include "native/online/state.h"
#include "native/pack/followers.h"
#include "testkit/open_map.h"

namespace {

using namespace std::chrono_literals;

constexpr int width = 32;
constexpr int stride = 2 * width - 1;
constexpr int cellCount = 4096;
constexpr int actors = 300;
constexpr int groups = 40;
constexpr int movesPerFrame = 12;

// Enough rows for cellCount cells, cut at that count.
maps::Map openMap() {
  maps::Map m = testkit::OpenMap(width, (cellCount + stride - 1) / stride, 10340);
  m.Cells.resize(cellCount);
  return m;
}

// A server move of one to three steps along the row, when there is room.
void moveAlongRow(online::Actor& a, base::PCG& draw) {
  int from = int(a.Cell);
  int k = from % stride;
  int rowEnd = k < width ? width - 1 : stride - 1;
  int steps = 1 + draw.IntN(3);
  int dir = k + steps <= rowEnd ? 0 : 4;
  int to = dir == 0 ? from + steps : from - steps;
  if (to < 0 || to >= cellCount) return;
  a.Cell = to;
  a.MovePath = online::EncodeStep(dir, from) + online::EncodeStep(dir, to);
}

void BM_TrackerFrame(benchmark::State& state) {
  maps::Map m = openMap();
  online::State s;
  s.Map = m.ID;
  s.Self = 1;
  base::PCG draw(1, 2);
  for (int id = 2; id < 2 + actors; ++id) {
    online::Actor& a = s.Actors[id];
    a.ID = id;
    a.Cell = 200 + draw.IntN(cellCount - 400);
    a.Direction = 1;
    if (id < 2 + groups) {
      a.Kind = online::KindMonsterGroup;
      a.Members.resize(size_t(2 + draw.IntN(7)));
    } else {
      a.Kind = 1 + draw.IntN(12);
    }
  }
  motion::Tracker tracker;
  base::FakeClock clock;
  size_t poses = 0;
  for (auto _ : state) {
    state.PauseTiming();
    clock.Advance(16ms);
    for (int i = 0; i < movesPerFrame; ++i) moveAlongRow(s.Actors[2 + draw.IntN(actors)], draw);
    state.ResumeTiming();
    auto got = tracker.Update(clock.Now(), &m, s);
    auto members = pack::Followers(tracker, clock.Now(), s.Actors);
    poses = got ? got->size() : 0;
    benchmark::DoNotOptimize(members);
  }
  if (poses != actors) state.SkipWithError("not every actor was posed");
}
BENCHMARK(BM_TrackerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
