/*
 * Checks zone::contains and the decoder zones with tables of named cases. The first table keeps
 * one target cell and varies shape, radius, origin and tested cell, so a failing name points at
 * one rule. The second feeds zone texts with a limit on pairs and compares the whole list, order
 * included.
 */
#include "native/board/zone.h"

#include <gtest/gtest.h>

#include "native/board/geometry.h"

namespace board {
namespace {

constexpr int W = 15;

// Lets the cases be written in board coordinates, where the arms of a cross or line share an x or
// a y, instead of in cell numbers.
int64_t at(int64_t x, int64_t y) { return cellAt({x, y}, W); }

TEST(ZoneContains, Shapes) {
  // The casts start at (5, 1) for a direction along x and at (8, -2) for one along y, unless a
  // case is about another origin.
  const int64_t centre = at(8, 1);
  struct {
    const char* name;
    zone z;
    int64_t origin, cell;
    bool want;
  } cases[] = {
      {"disc 0 centre", {'C', 0}, at(5, 1), centre, true},
      {"disc 0 neighbour", {'C', 0}, at(5, 1), at(9, 1), false},
      {"disc 2 corner", {'C', 2}, at(5, 1), at(9, 2), true},
      {"disc 2 three away", {'C', 2}, at(5, 1), at(10, 2), false},
      {"parity 0 centre", {'D', 0}, at(5, 1), centre, false},
      {"parity 2 at 2", {'D', 2}, at(5, 1), at(10, 1), true},
      {"parity 2 at 1", {'D', 2}, at(5, 1), at(9, 1), false},
      {"parity 2 centre", {'D', 2}, at(5, 1), centre, false},
      {"parity 3 at 1", {'D', 3}, at(5, 1), at(8, 2), true},
      {"ring 1 edge neighbour", {'O', 1}, at(5, 1), at(8, 0), true},
      {"ring 1 centre", {'O', 1}, at(5, 1), centre, false},
      {"ring 1 corner", {'O', 1}, at(5, 1), at(9, 2), false},
      {"cross arm", {'X', 2}, at(5, 1), at(8, 3), true},
      {"cross off the arms", {'X', 2}, at(5, 1), at(9, 2), false},
      {"cross past the arm", {'X', 2}, at(5, 1), at(11, 1), false},
      {"line along x ahead", {'L', 2}, at(5, 1), at(10, 1), true},
      {"line along x behind", {'L', 2}, at(5, 1), at(7, 1), false},
      {"line along x aside", {'L', 2}, at(5, 1), at(8, 2), false},
      {"line along y ahead", {'L', 2}, at(8, -2), at(8, 2), true},
      {"line along y behind", {'L', 2}, at(8, -2), at(8, 0), false},
      {"line, no shared coordinate, runs along x", {'L', 2}, at(5, 3), at(9, 1), true},
      {"line, no shared coordinate, not behind", {'L', 2}, at(5, 3), at(7, 1), false},
      {"line centre", {'L', 2}, at(5, 1), centre, true},
      {"bar across a cast along x", {'T', 1}, at(5, 1), at(8, 2), true},
      {"bar not along the cast", {'T', 1}, at(5, 1), at(9, 1), false},
      {"bar across a cast along y", {'T', 1}, at(8, -2), at(9, 1), true},
      {"line cast on itself", {'L', 3}, centre, at(9, 1), false},
      {"bar cast from index neighbour +1", {'T', 3}, centre + 1, at(8, 2), false},
      {"bar cast from index neighbour -(2W-1)", {'T', 3}, centre - (2 * W - 1), at(8, 2), false},
      {"line cast from index neighbour, centre", {'L', 3}, centre - 1, centre, true},
      {"line cast from an edge neighbour", {'L', 3}, centre - W, at(9, 1), true},
      {"other shape centre", {'Z', 3}, at(5, 1), centre, true},
      {"other shape neighbour", {'Z', 3}, at(5, 1), at(9, 1), false},
  };
  // The name is printed on failure, as the loop gives no other hint of the case. "cross past the
  // arm" shares y with the centre but is 3 away, so radius 2 rejects it before the shape is looked
  // at. In the index neighbour cases for bars, (8, 2) is within radius and would lie on the bar if
  // the cast had a direction.
  for (auto& c : cases) EXPECT_EQ(c.z.contains(c.origin, centre, c.cell, W), c.want) << c.name;
}

// The radius letters run on from lower to upper case, so E stands for 30. The literal for the odd
// shape byte is split because b would otherwise be read as a further hex digit of the escape.
TEST(Zones, DecodesPairs) {
  struct {
    const char* name;
    std::string_view text;
    // Limits the pairs read, not the zones returned: "C!Cb" with 1 stops after the pair without a
    // zone and never reaches Cb.
    size_t n;
    std::vector<zone> want;
  } cases[] = {
      {"one pair", "Cb", 9, {{'C', 1}}},
      {"every pair", "CaDcXE", 9, {{'C', 0}, {'D', 2}, {'X', 30}}},
      {"first n pairs", "CaDcXE", 2, {{'C', 0}, {'D', 2}}},
      {"odd character left over", "CbD", 9, {{'C', 1}}},
      {"empty", "", 9, {}},
      {"any shape byte",
       "\x01"
       "b",
       9,
       {{'\x01', 1}}},
      {"largest radius", "C-", 9, {{'C', 62}}},
      {"last alphabet character gives none", "C_Cb", 9, {{'C', 1}}},
      {"radius outside the alphabet gives none", "Cb#!", 2, {{'C', 1}}},
      {"a pair without zone still counts", "C!Cb", 1, {}},
  };
  for (auto& c : cases) EXPECT_EQ(zones(c.text, c.n), c.want) << c.name;
}

}  // namespace
}  // namespace board
