// Boards and fight states for the tests of this module: an open map of any
// width, a fight in the own turn, and a recorder of the combat requests a
// click sends, written the way the session writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "internal/base/format.h"
#include "native/board/click.h"
#include "native/board/geometry.h"
#include "native/board/preview.h"
#include "native/maps/map.h"
#include "native/online/cells.h"
#include "native/online/state.h"
#include "testkit/open_map.h"

namespace board {

// width x height full rows; every cell active, walkable and see-through.
inline maps::Map openMap(int width, int height) { return testkit::OpenMap(width, height, 1); }

// A running fight in the own fighter's turn: fighter 1 of team 0 on cell
// `at` with 6 AP and 3 MP.
inline online::State ownTurn(int64_t at) {
  online::State s;
  s.Self = 1;
  online::Combat& c = s.combat();
  c.Active = c.Started = true;
  c.Turn = 1;
  c.OwnTurn = 1;
  online::Fighter& f = c.Fighters[1];
  f.ID = 1;
  f.Cell = at;
  f.AP = 6;
  f.MP = 3;
  return s;
}

inline online::Fighter& addFighter(online::State& s, int64_t id, int64_t cell, int64_t team) {
  online::Fighter& f = s.combat().Fighters[id];
  f.ID = id;
  f.Cell = cell;
  f.Team = team;
  return f;
}

// Keeps the packets of the requests as the session would write them.
class recorder : public online::Offline {
 public:
  std::vector<std::string> sent;

  base::Result<> Place(int64_t cell) override {
    sent.push_back(base::Sprintf("Gp%d", cell));
    return {};
  }
  base::Result<> CombatMove(int64_t width, const std::vector<int64_t>& path) override {
    std::string p = "GA001";
    for (size_t k = 1; k < path.size(); ++k) {
      int64_t d = path[k] - path[k - 1];
      int dir = d == width ? 1 : d == width - 1 ? 3 : d == -width ? 5 : 7;
      p += online::EncodeStep(dir, int(path[k]));
    }
    sent.push_back(p);
    return {};
  }
  base::Result<> Cast(int64_t spell, int64_t cell) override {
    sent.push_back(spell == 0 ? base::Sprintf("GA303%d", cell) : base::Sprintf("GA300%d;%d", spell, cell));
    return {};
  }
};

// The own fighter 1 on (6,1) of a width-15 board, with 6 AP and 3 MP in its
// second own turn, knowing spell 17 (2 AP, range 0 to 5).
struct fightBoard {
  static constexpr int W = 15;
  static constexpr int64_t spell = 17;

  fightBoard() : m(openMap(W, 17)), s(ownTurn(at(6, 1))) {
    s.combat().OwnTurn = 2;
    s.sheet().Spells.push_back({.ID = spell, .Level = 1});
    r.spells[{spell, 1}].far = 5;
    r.spells[{spell, 1}].cost = 2;
  }
  static int64_t at(int64_t x, int64_t y) { return cellAt({x, y}, W); }
  preview look(int64_t sp) const { return inspect(r, m, sp, s); }

  maps::Map m;
  online::State s;
  rules r;
};

}  // namespace board
