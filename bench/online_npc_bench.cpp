// The NPC and exchange record at its largest: the per-frame copy with a
// full market (1,000 templates, 200 offers, 80 listings) and a full bank
// (500 stored items) in it, and the packets that fill the market's offer
// list and the bank's contents at that size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/heap_count.h"
#include "native/online/state.h"

namespace {

constexpr int templates = 1000, offers = 200, listings = 80, stored = 500;
const std::string effects = "7d#a#0#0#0d0+10,7e#5#0#0#0d0+5";

// The market's opening in buyer mode, its templates of type 2 and the offer
// list of template 1.
online::State market() {
  online::State s;
  s.npc().updateAuction("ECK11|1,10,100;2,3;2.5;60;5;-3;336");
  std::string list = "EHL2|";
  for (int k = 1; k <= templates; ++k) list += (k > 1 ? ";" : "") + std::to_string(k);
  s.npc().updateAuction(list);
  return s;
}

std::string offerList() {
  std::string p = "EHl1";
  for (int k = 1; k <= offers; ++k) p += "|" + std::to_string(k) + ";" + effects + ";" + std::to_string(k) + ";;900";
  return p;
}

std::string bankContents() {
  std::string p = "EL";
  char entry[64];
  for (int k = 1; k <= stored; ++k) {
    std::snprintf(entry, sizeof entry, "O%x~%x~%x~~", k, 1000 + k, k % 100 + 1);
    p += entry + effects + ";";
  }
  return p + "G123456";
}

void BM_NPCClone(benchmark::State& state) {
  online::State s = market();
  s.npc().updateAuction(offerList());
  online::Auction& a = s.npc().Auction;
  for (int k = 1; k <= listings; ++k) a.Listings.push_back({{k, 2000 + k, 10, -1, effects}, 900, 336});
  s.npc().Bank = true;
  s.npc().updateBank(bankContents());
  if (a.Templates.size() != size_t(templates) || a.Offers.size() != size_t(offers) ||
      s.npc().Stored.size() != size_t(stored)) {
    state.SkipWithError("the record is not full");
    return;
  }
  const online::NPC& n = s.npc();
  const uint64_t before = benchheap::ThreadCount();
  for (auto _ : state) {
    online::NPC copy = n.Clone();
    benchmark::DoNotOptimize(copy);
  }
  state.counters["allocations"] = double(benchheap::ThreadCount() - before) / double(state.iterations());
}
BENCHMARK(BM_NPCClone);

void BM_AuctionOfferList(benchmark::State& state) {
  online::State s = market();
  const std::string packet = offerList();
  for (auto _ : state) {
    s.npc().updateAuction(packet);
    benchmark::DoNotOptimize(s.npc().Auction.Offers.data());
  }
  if (s.npc().Auction.Offers.size() != size_t(offers)) state.SkipWithError("offers not applied");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packet.size()));
}
BENCHMARK(BM_AuctionOfferList);

void BM_BankContents(benchmark::State& state) {
  online::State s;
  s.npc().updateNPC("ECK5");
  const std::string packet = bankContents();
  for (auto _ : state) {
    s.npc().updateNPC(packet);
    benchmark::DoNotOptimize(s.npc().Stored.data());
  }
  if (s.npc().Stored.size() != size_t(stored)) state.SkipWithError("contents not applied");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packet.size()));
}
BENCHMARK(BM_BankContents);

}  // namespace
