// The updater's hot paths: cutting local files into chunks while indexing,
// rebuilding a file from downloaded gzip chunks, and checking the changed
// files of a step archive. Each reads every byte through SHA-256, so each
// reports its speed against one plain pass of OpenSSL's SHA-256 over the
// same data, called directly rather than through the updater's digest
// (counter "vs_sha256", 1 = as fast as hashing). A rebuild hashes every
// byte twice, for its chunk and for the whole file.
#include <benchmark/benchmark.h>
#include <openssl/sha.h>

#include <chrono>
#include <string>

#include "internal/clientpatch/chunk_index.h"
#include "internal/clientpatch/chunker.h"
#include "internal/clientpatch/digest.h"
#include "internal/clientpatch/step.h"
#include "testkit/fixture_tree.h"
#include "testkit/release_publisher.h"
#include "testkit/tempdir.h"

namespace {

constexpr size_t dataSize = size_t(16) << 20;

const std::string& data() {
  static const std::string d = testkit::RandomContent(dataSize, 42);
  return d;
}

// One plain SHA-256 pass of OpenSSL over the data.
void plainSHA256() {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(data().data()), data().size(), digest);
  benchmark::DoNotOptimize(digest);
}

// Bytes per second of one plain SHA-256 pass, the best of a few.
double sha256Speed() {
  static const double speed = [] {
    double best = 0;
    for (int k = 0; k < 5; ++k) {
      auto start = std::chrono::steady_clock::now();
      plainSHA256();
      std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      best = std::max(best, double(dataSize) / took.count());
    }
    return best;
  }();
  return speed;
}

// Times each pass itself, so that the ratio to hashing can be reported.
class passTimer {
 public:
  void start() { start_ = std::chrono::steady_clock::now(); }
  void stop() { total_ += std::chrono::steady_clock::now() - start_; }

  void report(benchmark::State& state) const {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(dataSize));
    double speed = double(state.iterations()) * double(dataSize) / total_.count();
    state.counters["vs_sha256"] = speed / sha256Speed();
  }

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::duration<double> total_{0};
};

void BM_SHA256(benchmark::State& state) {
  passTimer timer;
  for (auto _ : state) {
    timer.start();
    plainSHA256();
    timer.stop();
  }
  timer.report(state);
}
BENCHMARK(BM_SHA256)->Unit(benchmark::kMillisecond);

// The updater's own digest over the same bytes, in one piece.
void BM_Digest(benchmark::State& state) {
  passTimer timer;
  for (auto _ : state) {
    timer.start();
    benchmark::DoNotOptimize(clientpatch::sha256Hex(data()));
    timer.stop();
  }
  timer.report(state);
}
BENCHMARK(BM_Digest)->Unit(benchmark::kMillisecond);

// Arg 0: the source lends its bytes, as one in memory does; otherwise it is
// read in pieces of that many bytes, as a file is.
void BM_SplitChunks(benchmark::State& state) {
  const size_t step = state.range(0) == 0 ? SIZE_MAX : size_t(state.range(0));
  passTimer timer;
  for (auto _ : state) {
    state.PauseTiming();
    testkit::BytesReader in(data(), step);
    state.ResumeTiming();
    timer.start();
    size_t chunks = 0;
    auto ok = clientpatch::splitChunks(in, [&](std::string_view, int64_t, std::span<const uint8_t>) {
      ++chunks;
      return base::Result<>();
    });
    timer.stop();
    if (!ok) state.SkipWithError(ok.error().Message().c_str());
    benchmark::DoNotOptimize(chunks);
  }
  timer.report(state);
}
BENCHMARK(BM_SplitChunks)->Arg(0)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Every chunk downloaded: gunzip, digest checks and the file write.
void BM_Rebuild(benchmark::State& state) {
  testkit::TempDir dir;
  testkit::ReleasePublisher pub;
  testkit::Release r = pub.Publish(1, {{"native.exe", data()}});
  testkit::ChunkStore store;
  store.Add(r);
  clientpatch::ChunkFetcher fetch = store.Fetcher();
  clientpatch::Context ctx;
  passTimer timer;
  for (auto _ : state) {
    // A fresh index, or every chunk would be read back from the last pass.
    clientpatch::chunkIndex index;
    timer.start();
    auto ok = index.rebuild(ctx, dir.path() / "native.exe", fetch, nullptr, r.manifest.Files[0]);
    timer.stop();
    if (!ok) state.SkipWithError(ok.error().Message().c_str());
  }
  timer.report(state);
}
BENCHMARK(BM_Rebuild)->Unit(benchmark::kMillisecond);

// One changed file of the whole data size, read from the archive and
// hashed without being written anywhere.
void BM_CheckStep(benchmark::State& state) {
  testkit::TempDir dir;
  testkit::ReleasePublisher pub;
  testkit::Release prev = pub.Publish(1, {{"native.exe", "program"}});
  testkit::Release next = pub.Publish(2, {{"native.exe", "program"}, {"cache/big.bin", data()}});
  testkit::WriteFile(dir.path() / "step.zip", testkit::ZipArchive(testkit::StepEntries(pub.Key(), prev, next)));
  clientpatch::PublicKeys keys{{pub.Key().publicKey}};
  clientpatch::signedRelease from{prev.manifest, prev.latestJSON};
  passTimer timer;
  for (auto _ : state) {
    timer.start();
    auto ok = clientpatch::ExtractStep(keys, clientpatch::Context(), dir.path() / "step.zip", {}, from);
    timer.stop();
    if (!ok) state.SkipWithError(ok.error().Message().c_str());
  }
  timer.report(state);
}
BENCHMARK(BM_CheckStep)->Unit(benchmark::kMillisecond);

}  // namespace
