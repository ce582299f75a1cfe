#include "native/world/walking.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/open_map.h"

namespace world {
namespace {

constexpr int W = 15;
constexpr int64_t self = 1;

// An open map and the own actor on cell 61 (row 2, column 3), standing.
struct openWorld {
  openWorld() {
    state.Self = self;
    state.Actors[self].ID = self;
    state.Actors[self].Kind = 1;
    state.Actors[self].Cell = 61;
  }
  void preview(const previewInput& in) { previewWalk(p, state, map, exits, 61, route, in); }

  maps::Map map = testkit::OpenMap(W, 17, 7);
  travel::Table exits;
  online::State state;
  std::vector<int> route;
  walkPreview p;
};

TEST(PreviewWalk, FollowsThePointerOrStaysEmpty) {
  struct testCase {
    const char* name;
    void (*setup)(openWorld&, previewInput&);
    bool empty;
  } cases[] = {
      {"hovered cell", [](openWorld&, previewInput&) {}, false},
      {"no cell", [](openWorld&, previewInput& in) { in.hover = -1; }, true},
      {"an aimed item", [](openWorld&, previewInput& in) { in.aiming = true; }, true},
      {"a scenery object", [](openWorld&, previewInput& in) { in.object = true; }, true},
      {"in a fight", [](openWorld& w, previewInput&) { w.state.combat().Active = true; }, true},
      {"while walking", [](openWorld& w, previewInput&) { w.route = {62}; }, true},
      {"while the server moves it", [](openWorld& w, previewInput&) { w.state.Moving = true; }, true},
  };
  for (const testCase& c : cases) {
    openWorld w;
    w.p.path = {1, 2};
    previewInput in{.hover = 64};
    c.setup(w, in);
    w.preview(in);
    if (c.empty) {
      EXPECT_TRUE(w.p.path.empty()) << c.name;
    } else {
      EXPECT_EQ(w.p.path, (std::vector<int>{61, 62, 63, 64})) << c.name;
    }
  }
}

TEST(PreviewWalk, ARedirectStartsFromTheNextCell) {
  openWorld w;
  w.route = {62, 63};
  w.preview({.hover = 64, .redirect = true});
  EXPECT_EQ(w.p.path, (std::vector<int>{62, 63, 64}));
}

TEST(PreviewWalk, ActorsUnderThePointerCountOnlyOnline) {
  struct testCase {
    const char* name;
    int64_t kind;
    int64_t id;
    bool online;
    std::vector<int> want;
  } cases[] = {
      {"an NPC", online::KindNPC, -5, true, {}},
      {"another player", 1, 8, true, {}},
      {"a monster group: its cell", online::KindMonsterGroup, -6, true, {61, 62}},
      {"the own character", 1, self, true, {61, 62, 63, 64}},
      {"another player offline", 1, 8, false, {61, 62, 63, 64}},
  };
  for (const testCase& c : cases) {
    openWorld w;
    if (c.id != self) {
      online::Actor& a = w.state.Actors[c.id];
      a.ID = c.id;
      a.Kind = c.kind;
      a.Cell = 62;
    }
    w.preview({.hover = 64, .target = c.id, .online = c.online});
    EXPECT_EQ(w.p.path, c.want) << c.name;
  }
}

TEST(PreviewWalk, TheAnswerIsKeptForItsCellsOnly) {
  openWorld w;
  // Cell 64 walled off: no walk reaches it, and the answer is kept for it.
  w.map.Cells[64].Walkable = false;
  w.preview({.hover = 64});
  EXPECT_TRUE(w.p.path.empty());
  EXPECT_EQ(w.p.start, 61);
  EXPECT_EQ(w.p.end, 64);
  // Another end is searched.
  w.preview({.hover = 63});
  EXPECT_EQ(w.p.path, (std::vector<int>{61, 62, 63}));
  // A cleared preview forgets its cells: the same end is searched again
  // rather than read as unreachable.
  w.p.clear();
  w.preview({.hover = 63});
  EXPECT_EQ(w.p.path, (std::vector<int>{61, 62, 63}));
  // A path set from elsewhere is searched again when it does not join the
  // cells.
  w.p.path = {1, 2};
  w.preview({.hover = 63});
  EXPECT_EQ(w.p.path, (std::vector<int>{61, 62, 63}));
}

}  // namespace
}  // namespace world
