// Actor art: one character look decoded from its movie at actor zoom 1, 2
// and 4 (rasterised each time, no disk cache) and from its pose pictures
// (recoloured on the device and on the processor), and a cold map of 60
// players and 10 monster groups brought to the point where every figure
// has its skin, preloaded fight skins included.
#include <benchmark/benchmark.h>

#include "native/vector/movies_fixture_test.h"
#include "native/world/actor_zoom.h"
#include "native/world/actors_map.h"
#include "native/world/skin_decode.h"
#include "testkit/character_writer.h"
#include "testkit/tempdir.h"

namespace {

using namespace vector::fixture;

// A body of a few parts whose walk and run clips move them, in the five
// clip directions.
std::string characterMovie() {
  std::string tags = rect(1, -8, -40, 8, 0) + rect(2, -4, -50, 4, -40, {240, 200, 160, 255}) +
                     rect(3, -12, -30, -8, -10, {20, 60, 200, 255}) + rect(4, 8, -30, 12, -10, {20, 60, 200, 255});
  uint16_t id = 10;
  std::vector<std::pair<uint16_t, std::string>> exports;
  for (char letter : std::string("RSLFB")) {
    for (const char* word : {"static", "walk", "run"}) {
      const int frames = std::string(word) == "static" ? 1 : 8;
      std::string inner;
      for (int f = 0; f < frames; ++f) {
        if (f > 0) inner += RemoveObject2(1) + RemoveObject2(2) + RemoveObject2(3) + RemoveObject2(4);
        SwfMatrix m;
        m.tx = 20 * (f % 4);
        inner += place(1, 1, m) + place(2, 2) + place(3, 3, m) + place(4, 4) + ShowFrame();
      }
      tags += DefineSprite(id, uint16_t(frames), inner + End());
      exports.push_back({id, std::string(word) + letter});
      ++id;
    }
  }
  return SwfMovie(tags + ExportAssets(exports) + ShowFrame() + End());
}

struct artFolder {
  artFolder() {
    tree.WriteArt("sprites/1500.swf", characterMovie());
    testkit::WriteCharacter(tree, {.gfx = 10, .width = 60, .height = 90, .colorMask = true});
    testkit::WriteCharacter(tree, {.gfx = 1500, .width = 60, .height = 90, .colorMask = true});
  }
  testkit::TempDir tmp;
  testkit::FixtureTree tree{tmp.path()};
};

artFolder& art() {
  static artFolder* a = new artFolder;
  return *a;
}

void BM_SkinFromMovie(benchmark::State& st) {
  const int zoom = int(st.range(0));
  vector::Movies movies(art().tree.ArtDir(), art().tree.ClientDir(), "");
  for (auto _ : st) {
    auto set = movies.Render(1500, zoom, true, {0xff0000, -1, -1});
    if (!set) {
      st.SkipWithError(set.error().Message().c_str());
      return;
    }
    world::decodeTiles tiles;
    tiles.compact = true;
    for (size_t d = 0; d < 8; ++d) {
      tiles(set->Idle[d]);
      for (const auto* list : {&set->Walk[d], &set->Run[d]}) {
        for (const actors::Frame& f : *list) tiles(f);
      }
    }
    benchmark::DoNotOptimize(tiles.bytes);
  }
}
BENCHMARK(BM_SkinFromMovie)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_SkinFromPictures(benchmark::State& st) {
  // Plain player body: recolouring left to the device; a monster: on the CPU.
  using world::appearance;
  const appearance look =
      st.range(0) ? appearance{10, {0xff0000, -1, -1}, {}} : appearance{1500, {0xff0000, -1, -1}, {}};
  world::movieArt movies(art().tree.ClientDir(), nullptr);
  for (auto _ : st) {
    world::preparedSkin p = world::decodeSkin(art().tree.ArtDir(), movies, {.id = look, .animated = true});
    if (!p.skin) {
      st.SkipWithError("no skin");
      return;
    }
    benchmark::DoNotOptimize(p.bytes);
  }
}
BENCHMARK(BM_SkinFromPictures)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// 60 players of 12 classes in 5 colours each (drawn in creature looks),
// 10 groups of 4 monsters of 10 bodies: a cold store and an empty atlas until every figure has a skin
// and the fight skins of the own look and the first groups are preloaded.
void BM_ColdMapSkins(benchmark::State& st) {
  artFolder& a = art();
  // Player bodies and, since 60 players are over the creature threshold,
  // the creature looks of the 12 classes.
  for (int k = 0; k < 12; ++k) {
    testkit::WriteCharacter(a.tree, {.gfx = 10 * (k + 1), .width = 40, .height = 70, .colorMask = true});
    testkit::WriteCharacter(a.tree, {.gfx = 10 * (k + 1) + 2, .width = 30, .height = 30, .colorMask = true});
  }
  for (int k = 0; k < 10; ++k) testkit::WriteCharacter(a.tree, {.gfx = 2000 + k, .width = 50, .height = 50});
  for (auto _ : st) {
    st.PauseTiming();
    world::actorArt looks;
    online::State state;
    state.Map = 10340;
    state.Self = 1;
    for (int i = 0; i < 60; ++i) {
      online::Actor p;
      p.ID = 1 + i;
      p.Cell = 15 + i * 3;
      p.Kind = 1 + i % 12;
      p.GFX = 10 * (1 + i % 12);
      p.Colors = {0x100000 * (i % 5), -1, -1};
      state.Actors[p.ID] = p;
    }
    for (int k = 0; k < 10; ++k) {
      online::Actor grp;
      grp.ID = -100 - k;
      grp.Cell = 200 + 9 * k;
      grp.Kind = online::KindMonsterGroup;
      grp.GFX = 2000 + k;
      for (int m = 0; m < 4; ++m) {
        online::Member mem;
        mem.GFX = 2000 + (k + m) % 10;
        grp.Members.push_back(mem);
      }
      state.Actors[grp.ID] = grp;
    }
    st.ResumeTiming();
    view::Batch b;
    // Online, so that the fight skins are preloaded too.
    if (!looks.addActors(b, view::Batch{}, state, a.tree.ArtDir(), a.tree.ClientDir(), 50, true)) {
      st.SkipWithError("addActors failed");
      return;
    }
    looks.cache.bank->waitIdle();
    benchmark::DoNotOptimize(looks.skins.size());
  }
}
BENCHMARK(BM_ColdMapSkins)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
