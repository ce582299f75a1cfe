// Framing throughput: incoming packets cut at their NUL through the 1 MiB
// packet buffer, from a source that hands out a prepared stream in reads of
// a fixed size, as the kernel hands out a socket's data.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "native/online/packet_reader.h"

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
