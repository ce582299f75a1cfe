/*
 * Checks Around and Links as plain functions of a map and a group actor, with no tracker or clock.
 * The neighbour tests pin the cell for each slot and the cases that fall back on the starting
 * cell. The layout tests pin one seeded pattern in full and then check the rules a pattern keeps
 * over 200 leader ids. A change in the order or number of random draws shows up as a different
 * pattern.
 */
#include "native/pack/links.h"

#include <gtest/gtest.h>

#include <vector>

#include "testkit/open_map.h"

namespace pack {
namespace {

maps::Map openMap(int width, int height, int64_t id = 7) { return testkit::OpenMap(width, height, id); }

// Links reads the number of members but not their contents, so empty members are enough.
online::Actor groupAt(int cell, int direction, size_t members) {
  online::Actor a;
  a.Kind = online::KindMonsterGroup;
  a.Cell = cell;
  a.Direction = direction;
  a.Members.resize(members);
  return a;
}

TEST(AroundTest, SlotsAroundAnOddFacing) {
  // Width 5: cell 11 is in the middle of row 1.
  maps::Map m = openMap(5, 5);
  // Facing 1: the two edge cells at a right angle, behind, ahead, then the
  // corners.
  const int want[8] = {15, 7, 6, 16, 10, 2, 20, 12};
  // At width 5 the steps are 4 and 5 to the edge neighbours, 1 and 9 to the corners. Slot 0, for
  // example, turns 2 eighths from facing 1 to direction 3, a step of +4, which gives 15.
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(Around(m, 11, 1, slot), want[slot]) << "slot " << slot;
  // Slot and facing wrap at 8, so 9 counts as 1 for both.
  EXPECT_EQ(Around(m, 11, 1, 9), want[1]);
  EXPECT_EQ(Around(m, 11, 9, 1), want[1]);
}

TEST(AroundTest, FallsBackOnTheGivenCell) {
  maps::Map m = openMap(5, 5);
  m.Cells[12].Active = false;
  struct Case {
    const char* name;
    int cell, facing, slot;
  };
  // From 4, 13 and 9 the steps lead to 5, 18 and 8, which exist but lie at the far side of the
  // map, so the horizontal distance rejects them. 2 - 9 and 38 + 9 run past the ends of the cell
  // array.
  const Case cases[] = {
      {"inactive neighbour", 11, 1, 7},
      {"row end, along the row", 4, 1, 7},
      {"row end, towards the next row", 13, 7, 0},
      {"start of a row, backwards", 9, 3, 6},
      {"above the first row", 2, 1, 5},
      {"below the last row", 38, 1, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(Around(m, c.cell, c.facing, c.slot), c.cell) << c.name;
}

TEST(LinksTest, PatternIsFixedByMapAndLeader) {
  // Width 10: cell 80 is in the middle of row 4.
  maps::Map m = openMap(10, 10);
  // The fields are parent, slot, direction and cell. Member 2 takes slot 2 of member 1, which
  // stands on 71 facing 7: 7 + 4 wraps to direction 3, a step of +9, so it lands on the leader's
  // cell 80. Members may share a cell.
  const std::vector<Link> want = {
      {0, 0, 1, 80}, {0, 1, 7, 71}, {1, 2, 1, 80}, {0, 1, 1, 71}, {3, 3, 3, 81},
  };
  EXPECT_EQ(Links(&m, 5, groupAt(80, 1, 5)), want);
  // Fewer members take the first entries of the same draws.
  EXPECT_EQ(Links(&m, 5, groupAt(80, 1, 3)), std::vector<Link>(want.begin(), want.begin() + 3));

  maps::Map other = openMap(10, 10, 8);
  // The map id and the leader id seed the draws, so changing either one gives another pattern.
  EXPECT_NE(Links(&other, 5, groupAt(80, 1, 5)), want);
  EXPECT_NE(Links(&m, 6, groupAt(80, 1, 5)), want);
}

TEST(LinksTest, ParentsComeFirstAndSlotsAroundThem) {
  maps::Map m = openMap(10, 10);
  for (int64_t leader = 1; leader <= 200; ++leader) {
    auto links = Links(&m, leader, groupAt(80, 3, 8));
    ASSERT_EQ(links.size(), 8u);
    EXPECT_EQ(links[1].Parent, 0) << leader;
    for (size_t i = 1; i < links.size(); ++i) {
      const Link& l = links[i];
      ASSERT_GE(l.Parent, 0);
      // Followers steps its list in order and relies on the parent coming first.
      ASSERT_LT(l.Parent, int(i)) << leader;
      EXPECT_EQ(l.Direction % 2, 1);
      EXPECT_GE(l.Index, 0);
      EXPECT_LT(l.Index, 8);
      const Link& p = links[size_t(l.Parent)];
      // This holds because the open map has no unusable cell that would move a member onto its
      // parent.
      EXPECT_EQ(l.Cell, Around(m, p.Cell, p.Direction, l.Index)) << leader << " member " << i;
    }
  }
}

TEST(LinksTest, UnusableSlotPutsTheMemberOnItsParent) {
  struct Case {
    const char* name;
    int movement;
    bool walkable;
    int want;  // first cell of member 1, whose slot is cell 71
  };
  const Case cases[] = {
      {"movement 0, not walkable", 0, false, 80},
      {"movement 0, walkable", 0, true, 71},
      {"movement 1, not walkable", 1, false, 71},
  };
  // The seed is the same in each case, so member 1 draws slot 1 and thus cell 71 whatever that
  // cell allows.
  for (const auto& c : cases) {
    maps::Map m = openMap(10, 10);
    m.Cells[71].Movement = c.movement;
    m.Cells[71].Walkable = c.walkable;
    auto links = Links(&m, 5, groupAt(80, 1, 3));
    ASSERT_EQ(links.size(), 3u) << c.name;
    EXPECT_EQ(links[1].Cell, c.want) << c.name;
  }
}

TEST(LinksTest, NoPatternWithoutAGroupOnTheMap) {
  maps::Map m = openMap(10, 10);
  maps::Map narrow = openMap(1, 3);
  online::Actor monster = groupAt(80, 1, 3);
  monster.Kind = online::KindMonster;
  struct Case {
    const char* name;
    const maps::Map* map;
    online::Actor actor;
  };
  // Each case breaks one condition and meets the others: the narrow map gets cell 0, which it has,
  // and a 10 by 10 map has cells 0 to 180, so 181 is the first one off it.
  const Case cases[] = {
      {"no map", nullptr, groupAt(80, 1, 3)},
      {"narrow map", &narrow, groupAt(0, 1, 3)},
      {"not a group", &m, monster},
      {"no members", &m, groupAt(80, 1, 0)},
      {"off the map", &m, groupAt(181, 1, 3)},
      {"negative cell", &m, groupAt(-1, 1, 3)},
  };
  for (const auto& c : cases) EXPECT_TRUE(Links(c.map, 5, c.actor).empty()) << c.name;
  EXPECT_EQ(Links(&m, 5, groupAt(80, 1, 1)).size(), 1u);
}

}  // namespace
}  // namespace pack
