// Parse time and heap use of the movie reader on a character movie of
// realistic size: hundreds of shapes, part sprites and animation sprites
// with 48-frame timelines, colour-slot code and a few bitmaps.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/heap_count.h"
#include "native/swf/movie.h"
#include "testkit/swf_writer.h"

namespace {

using namespace testkit;

// Builds one synthetic character movie in memory and times swf::Parse on it, once stored plain and
// once compressed. characterMovie concatenates tags from the bottom up: shapes, then part sprites
// that place shapes, then exported animation sprites that place parts. Ids link these layers, so
// each kind has its own number range, and raising a count must not run one range into the next.
constexpr int shapeCount = 320;
constexpr int partCount = 40;
constexpr int animationCount = 16;
constexpr int frames = 48;

// A closed outline of straight and curved edges with two fills and a line.
std::string shape(uint16_t id, int seed) {
  SwfStyles styles;
  styles.fills = {SwfFill{.kind = 0x00, .color = {uint8_t(seed), 80, 120, 255}},
                  SwfFill{.kind = 0x10, .stops = {{0, {0, 0, 0, 255}}, {255, {255, 255, 255, 255}}}}};
  styles.lines = {SwfLine{.width = 20, .color = {0, 0, 0, 255}}};
  std::vector<SwfShapeRecord> records = {SwfStyleChange{std::pair{-400, -300}, 1u, 2u, 1u, {}}};
  for (int k = 0; k < 12; ++k) {
    // The angle runs from 0 to 11 * 0.52 = 5.72 radians, so the edges turn through most of a
    // circle. The seed term makes outlines differ: at k = 0, seed 1 gives dx = 201 and seed 2
    // gives 202.
    int dx = int(200 * std::cos(k * 0.52)) + seed % 7;
    int dy = int(200 * std::sin(k * 0.52));
    records.push_back(SwfStraight{dx, dy});
    records.push_back(SwfCurve{dy / 2, dx / 2, dx / 3, -dy / 3});
  }
  return DefineShape(3, id, {-600, 600, -600, 600}, styles, records);
}

SwfMatrix step(int f, int k) {
  // The angle stays within 0.1 radians either way, and the matrix is a pure rotation plus an
  // offset, so pieces sway without changing size.
  double a = 0.1 * std::sin((f + k) * 0.13);
  return SwfMatrix{std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 10 * k + f, -5 * k};
}

// A sprite that animates its pieces for 48 frames, moving each every frame.
std::string animated(uint16_t id, const std::vector<uint16_t>& pieces, const std::vector<std::string>& names) {
  std::string tags;
  for (size_t k = 0; k < pieces.size(); ++k) {
    SwfPlace p;
    p.depth = uint16_t(k + 1);
    p.id = pieces[k];
    p.matrix = step(0, int(k));
    // Pieces past the end of names stay unnamed; scripts can address only the named ones.
    if (k < names.size()) p.name = names[k];
    tags += PlaceObject2(p);
  }
  tags += ShowFrame();
  for (int f = 1; f < frames; ++f) {
    for (size_t k = 0; k < pieces.size(); ++k) {
      SwfPlace p;
      // A move carries no id: the depth alone picks the piece, so it must match the depth of the
      // first placement.
      p.depth = uint16_t(k + 1);
      p.move = true;
      p.matrix = step(f, int(k));
      tags += PlaceObject2(p);
    }
    tags += ShowFrame();
  }
  SwfActions stop;
  stop.Stop();
  return DefineSprite(id, frames, tags + DoAction(stop) + ShowFrame() + End());
}

std::string characterMovie(bool compressed) {
  std::string tags;
  for (int i = 1; i <= shapeCount; ++i) tags += shape(uint16_t(i), i);
  std::string pixels(64 * 64 * 4, '\x7F');
  for (int i = 0; i < 4; ++i) tags += DefineBitsLossless(true, uint16_t(900 + i), 5, 64, 64, pixels);
  for (int p = 0; p < partCount; ++p) {
    std::vector<uint16_t> pieces;
    // Part 1 takes shapes 9 to 13. Parts step by eight but use five, so no two share a shape.
    for (int k = 0; k < 5; ++k) pieces.push_back(uint16_t(1 + (p * 8 + k) % shapeCount));
    tags += animated(uint16_t(1000 + p), pieces, {});
  }
  std::vector<std::pair<uint16_t, std::string>> exports;
  for (int a = 0; a < animationCount; ++a) {
    std::vector<uint16_t> parts;
    // Neighbouring animations share five of their eight parts, and the remainder wraps the late
    // ones: animation 11 takes 1033 to 1039, then 1000.
    for (int k = 0; k < 8; ++k) parts.push_back(uint16_t(1000 + (a * 3 + k) % partCount));
    uint16_t id = uint16_t(2000 + a);
    SwfActions colors;
    // These targets must match the instance names given to the animation's first two parts below.
    colors.ApplyColor(SwfActions::Int(1), "body").ApplyColor(SwfActions::Int(2), "cape");
    tags += animated(id, parts, {"body", "cape", "head"});
    tags += DefineSprite(uint16_t(3000 + a), 1, DoAction(colors) + ShowFrame() + End());
    exports.emplace_back(id, "anim" + std::to_string(a));
  }
  tags += ExportAssets(exports) + ShowFrame() + End();
  SwfHeader h;
  h.compressed = compressed;
  return SwfMovie(tags, h);
}

void parse(benchmark::State& state, bool compressed) {
  const std::string movie = characterMovie(compressed);
  // Read after the movie is built, so that its own allocations stay out of the per-parse figures.
  uint64_t bytes0 = benchheap::Bytes();
  uint64_t count0 = benchheap::Count();
  for (auto _ : state) {
    auto m = swf::Parse(std::string_view(movie));
    if (!m) state.SkipWithError(m.error().Message().c_str());
    benchmark::DoNotOptimize(m);
  }
  double n = double(state.iterations());
  state.counters["movie_bytes"] = double(movie.size());
  state.counters["bytes_allocated"] = double(benchheap::Bytes() - bytes0) / n;
  state.counters["allocations"] = double(benchheap::Count() - count0) / n;
  // Counts the movie's size as stored, so the compressed run's rate is per compressed byte.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(movie.size()));
}

void BM_SwfParseCharacter(benchmark::State& state) { parse(state, false); }
BENCHMARK(BM_SwfParseCharacter)->Unit(benchmark::kMillisecond);

void BM_SwfParseCharacterCompressed(benchmark::State& state) { parse(state, true); }
BENCHMARK(BM_SwfParseCharacterCompressed)->Unit(benchmark::kMillisecond);

}  // namespace
