// The demo world as the client reads it: written into a folder, then loaded
// back through the map, exit and catalogue readers from that folder.
#include "tools/demoworld/demo_world.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <set>

#include "internal/base/format.h"
#include "native/catalog/catalog.h"
#include "native/maps/maps.h"
#include "native/travel/exits.h"
#include "testkit/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own freshly written copy of World() and reads it back from disk, so the
// assertions cover the writer and the client's readers together. Only the runtime part is written;
// the characters, sounds and banner art of demoworld::Write are absent here.
class DemoWorld : public testing::Test {
 protected:
  void SetUp() override {
    testkit::WriteRuntime(root(), demoworld::World());
    // Saved before the change of folder, so that TearDown can return to it. The tests name their
    // files by relative paths, which resolve only while root() is the current folder.
    before_ = fs::current_path();
    fs::current_path(root());
    auto ids = maps::List(client);
    ASSERT_TRUE(ids) << ids.error().Message();
    for (int64_t id : *ids) {
      auto m = maps::Load(client, id);
      ASSERT_TRUE(m) << m.error().Message();
      maps_[id] = std::move(*m);
    }
  }
  // Runs before dir_ is destroyed, so the process no longer stands in the temporary folder by
  // then.
  void TearDown() override { fs::current_path(before_); }
  fs::path root() const { return dir_.path() / "demo"; }

  // The cells sharing a side with cell i on map m.
  static std::vector<int> neighbours(const maps::Map& m, int i) {
    std::vector<int> out;
    // A stride is one full row plus the half row below it: with width 15 it is 29, so cell 320 has
    // k = 1 and lies in a full row.
    const int n = int(m.Cells.size()), stride = 2 * m.Width - 1, k = i % stride;
    const bool half = k >= m.Width;
    const int col = half ? k - m.Width : k;
    for (int d : {m.Width, m.Width - 1, -m.Width, -(m.Width - 1)}) {
      const int j = i + d;
      if (j < 0 || j >= n) continue;
      // A full-row cell at either end has no half-row cell beyond the end.
      if (!half && ((col == 0 && (d == m.Width - 1 || d == -m.Width)) ||
                    (col == m.Width - 1 && (d == m.Width || d == -(m.Width - 1))))) {
        continue;
      }
      out.push_back(j);
    }
    return out;
  }

  bool walkable(int64_t map, int cell) const {
    auto it = maps_.find(map);
    // An unloaded map or a cell outside it counts as not walkable, so callers may pass unchecked
    // neighbours and exit targets.
    if (it == maps_.end() || cell < 0 || size_t(cell) >= it->second.Cells.size()) return false;
    const maps::Cell& c = it->second.Cells[size_t(cell)];
    return c.Active && c.Walkable && c.Movement >= 2;
  }

  const fs::path client = "outils/Brenlo-1.29.1";
  std::map<int64_t, maps::Map> maps_;

 private:
  testkit::TempDir dir_;
  fs::path before_;
};

TEST_F(DemoWorld, ThreeMapsAndTheOfflineStart) {
  ASSERT_EQ(maps_.size(), 3u);
  EXPECT_TRUE(maps_.contains(demoworld::Square));
  EXPECT_TRUE(maps_.contains(demoworld::Field));
  EXPECT_TRUE(maps_.contains(demoworld::House));
  EXPECT_TRUE(walkable(demoworld::Square, demoworld::StartCell));
}

TEST_F(DemoWorld, EveryExitLeavesAndLandsOnWalkableCells) {
  auto table = travel::Load("sql/donnees/09_declencheurs.sql");
  ASSERT_TRUE(table) << table.error().Message();
  const testkit::Runtime w = demoworld::World();
  ASSERT_EQ(w.exits.size(), 4u);
  for (const testkit::RuntimeExit& e : w.exits) {
    EXPECT_TRUE(walkable(e.map, e.cell)) << e.map << " " << e.cell;
    EXPECT_TRUE(walkable(e.toMap, e.toCell)) << e.toMap << " " << e.toCell;
    // A route of the exit cell alone, so its last step is that cell.
    const int route[] = {e.cell};
    EXPECT_TRUE(travel::LastStepLeaves(*table, e.map, route)) << e.map << " " << e.cell;
  }
}

// Walking from the start, through exits, reaches every walkable cell of
// every map: no wall or tree shuts off a part of the world.
TEST_F(DemoWorld, EverythingIsReachableOnFoot) {
  // Exits are one-way links; a way back counts only if it is an exit of its own.
  std::multimap<std::pair<int64_t, int>, std::pair<int64_t, int>> links;
  for (const testkit::RuntimeExit& e : demoworld::World().exits) links.insert({{e.map, e.cell}, {e.toMap, e.toCell}});
  std::set<std::pair<int64_t, int>> seen{{demoworld::Square, demoworld::StartCell}};
  std::deque<std::pair<int64_t, int>> todo(seen.begin(), seen.end());
  while (!todo.empty()) {
    auto [map, cell] = todo.front();
    todo.pop_front();
    std::vector<std::pair<int64_t, int>> next;
    for (int j : neighbours(maps_.at(map), cell)) next.push_back({map, j});
    for (auto [it, end] = links.equal_range({map, cell}); it != end; ++it) next.push_back(it->second);
    for (auto p : next) {
      // Marking a cell as seen when it is queued, not when it is taken out, queues it at most once
      // and ends the search despite the loops between maps.
      if (walkable(p.first, p.second) && seen.insert(p).second) todo.push_back(p);
    }
  }
  for (const auto& [id, m] : maps_) {
    for (size_t i = 0; i < m.Cells.size(); ++i) {
      if (walkable(id, int(i))) {
        EXPECT_TRUE(seen.contains({id, int(i)})) << "map " << id << " cell " << i;
      }
    }
  }
}

TEST_F(DemoWorld, EveryGraphicUsedHasItsPicture) {
  for (const auto& [id, m] : maps_) {
    for (const maps::Cell& c : m.Cells) {
      if (c.Ground) {
        EXPECT_TRUE(fs::exists(base::Sprintf("outils/native-cache/g/%d.png", c.Ground))) << c.Ground;
      }
      // Zero means that the layer is empty and needs no picture.
      for (int o : {c.Object1, c.Object2}) {
        if (o) {
          EXPECT_TRUE(fs::exists(base::Sprintf("outils/native-cache/o/%d.png", o))) << o;
        }
      }
    }
  }
}

TEST_F(DemoWorld, TheCatalogueLoads) {
  auto cat = catalog::LoadClient(".", client.string());
  EXPECT_TRUE(cat) << cat.error().Message();
}

}  // namespace
