// The contacts window: split and sort of 500 contacts, and one idle frame
// of the window over them (CPU time and heap allocations per frame).
#include <benchmark/benchmark.h>

#include "bench/heap_count.h"
#include "internal/base/format.h"
#include "native/social/contacts.h"

namespace {

online::State manyContacts() {
  online::State s;
  s.Name = "Moi";
  for (int k = 0; k < 500; ++k) {
    // 7919 shares no factor with 1000, so the 500 names are distinct and come out of order for the
    // sort: k = 1, 2, 3 give Ami919, Ami838, Ami757. Every fifth contact is an enemy, which makes
    // 100 enemies and 400 friends.
    s.Contacts.push_back({k + 1, k % 5 == 0 ? "enemy" : "friend", base::Sprintf("Ami%d", k * 7919 % 1000), k % 3 == 0});
  }
  return s;
}

void BM_ContactsSplit(benchmark::State& state) {
  const online::State s = manyContacts();
  social::Contacts c;
  for (auto _ : state) benchmark::DoNotOptimize(c.split(s));
}
BENCHMARK(BM_ContactsSplit)->Unit(benchmark::kMicrosecond);

// Each override reports success and does nothing, so a request raised while drawing would cost
// next to nothing.
class noRequests final : public online::Offline {
 public:
  base::Result<> RefreshContacts() override { return {}; }
  base::Result<> AddContact(std::string_view, std::string_view) override { return {}; }
  base::Result<> RemoveContact(std::string_view) override { return {}; }
  base::Result<> InviteTrade(int64_t) override { return {}; }
};

void BM_ContactsFrame(benchmark::State& state) {
  const online::State s = manyContacts();
  social::Contacts c;
  c.Show();
  view::Batch b;
  if (!b.Pack()) state.SkipWithError("pack failed");
  window::Input in;
  in.Width = 1200;
  in.Height = 900;
  in.X = 600;
  in.Y = 400;
  noRequests sets;
  social::Requests r{sets, sets};
  // An untimed first draw, so that its one-time work stays out of the figures. The loop repeats it
  // with the same input, state and time, which keeps the frame idle.
  c.draw(b, &r, in, s, base::Time(1, 1));
  uint64_t allocations = 0;
  for (auto _ : state) {
    b.Vertices.clear();
    // Read around the draw alone, so the counter holds only what this thread allocates in it.
    const uint64_t before = benchheap::ThreadCount();
    c.draw(b, &r, in, s, base::Time(1, 1));
    allocations += benchheap::ThreadCount() - before;
  }
  state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_ContactsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
