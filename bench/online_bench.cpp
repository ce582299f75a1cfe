// Framing throughput: incoming packets cut at their NUL through the 1 MiB
// packet buffer, from a source that hands out a prepared stream in reads of
// a fixed size, as the kernel hands out a socket's data; the session's
// per-frame snapshot of a large state and its packet dispatch.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "native/online/cells.h"
#include "native/online/packet_reader.h"
#include "native/online/session.h"
#include "native/online/session_probe.h"
#include "testkit/script_server.h"
#include "bench/large_state.h"

namespace {

class repeatingSource final : public net::Reader {
 public:
  repeatingSource(std::string stream, size_t chunk) : stream_(std::move(stream)), chunk_(chunk) {}
  base::Result<size_t> Read(std::span<char> buf) override {
    size_t n = std::min({buf.size(), chunk_, stream_.size() - pos_});
    std::memcpy(buf.data(), stream_.data() + pos_, n);
    pos_ = (pos_ + n) % stream_.size();
    return n;
  }

 private:
  std::string stream_;
  size_t chunk_;
  size_t pos_ = 0;
};

// Packets of range(0) bytes, read in chunks of range(1) bytes.
void BM_PacketFraming(benchmark::State& state) {
  const size_t packetSize = size_t(state.range(0));
  std::string packet(packetSize, 'x');
  packet += '\0';
  std::string stream;
  while (stream.size() < (4u << 20)) stream += packet;
  repeatingSource source(stream, size_t(state.range(1)));
  online::packetReader reader(source);
  int64_t bytes = 0;
  for (auto _ : state) {
    auto p = reader.next();
    if (!p) {
      state.SkipWithError(p.error().Message().c_str());
      break;
    }
    bytes += int64_t(p->size()) + 1;
    benchmark::DoNotOptimize(p->data());
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PacketFraming)->Args({40, 64 << 10})->Args({400, 64 << 10})->Args({40000, 64 << 10})->Args({400, 1500});

}  // namespace

// The session's per-frame snapshot and its packet dispatch, on a session
// over a loopback connection to the scripted server.
namespace {

struct benchSession {
  benchSession() : server({{testkit::Silent()}}) {
    auto conn = online::socket::open(server.Address());
    if (conn) session = std::make_unique<online::Session>(std::move(*conn), 7);
  }
  testkit::ScriptServer server;
  std::unique_ptr<online::Session> session;
};

void BM_Snapshot(benchmark::State& state) {
  benchSession b;
  if (!b.session) {
    state.SkipWithError("no connection");
    return;
  }
  fillLargeState(online::sessionProbe(*b.session).state);
  for (auto _ : state) {
    online::State copy = b.session->Snapshot();
    benchmark::DoNotOptimize(copy.Actors.size());
  }
}
BENCHMARK(BM_Snapshot)->Unit(benchmark::kMicrosecond);

// A realistic mix: movement broadcasts of other actors, actor lists of ten
// entries, chat lines and characteristics packets, applied in bursts of 60
// under the lock one packet at a time, as the reader task does. Reports
// packets per second, the longest time the lock was held for one packet
// over the whole run (which includes preemptions of a loaded machine) and
// the median over the bursts of each burst's longest hold.
void BM_Dispatch(benchmark::State& state) {
  benchSession b;
  if (!b.session) {
    state.SkipWithError("no connection");
    return;
  }
  online::Session& s = *b.session;
  fillLargeState(online::sessionProbe(s).state);
  std::vector<std::string> mix;
  for (int k = 0; k < 40; ++k) {
    int64_t id = 1 + k * 7 % 300;
    int cell = int(id * 7 % 4096);
    mix.push_back("GA" + std::to_string(k) + ";1;" + std::to_string(id) + ";" + online::EncodeStep(0, cell) +
                  online::EncodeStep(0, cell + 1) + online::EncodeStep(1, cell + 1 + 15));
  }
  std::string gm = "GM";
  for (int k = 0; k < 10; ++k) {
    gm += "|+" + std::to_string(100 + k) + ";1;0;" + std::to_string(400 + k) +
          ";Player;4;10^100;0;0,0,0,1;ff;ff00;ff0000;,2412,,3f5,;0;;;;;0";
  }
  for (int k = 0; k < 5; ++k) mix.push_back(gm);
  for (int k = 0; k < 10; ++k) mix.push_back("cMK*|8|Someone|a chat line of ordinary length|");
  std::string as = "As100,50,200|1000|3|2|x|40,90|5000,10000|120|100";
  for (int k = 0; k < 42; ++k) as += "|" + std::to_string(k) + ",1,0,0";
  for (int k = 0; k < 5; ++k) mix.push_back(as);

  std::chrono::nanoseconds longest{0};
  std::vector<std::chrono::nanoseconds> burstLongest;
  int64_t packets = 0;
  for (auto _ : state) {
    std::chrono::nanoseconds burst{0};
    for (const auto& p : mix) {
      online::sessionProbe probe(s);
      std::lock_guard lock(probe.mu);
      auto t0 = std::chrono::steady_clock::now();
      auto r = probe.apply(p);
      burst = std::max(burst, std::chrono::steady_clock::now() - t0);
      if (!r) {
        state.SkipWithError(r.error().Message().c_str());
        return;
      }
    }
    longest = std::max(longest, burst);
    burstLongest.push_back(burst);
    packets += int64_t(mix.size());
  }
  state.SetItemsProcessed(packets);
  state.counters["longest_hold_us"] = double(longest.count()) / 1000.0;
  if (!burstLongest.empty()) {
    auto mid = burstLongest.begin() + ptrdiff_t(burstLongest.size() / 2);
    std::nth_element(burstLongest.begin(), mid, burstLongest.end());
    state.counters["burst_longest_hold_us"] = double(mid->count()) / 1000.0;
  }
}
BENCHMARK(BM_Dispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
