// The slots around a cell and the seeded layout of a group.
#include "native/pack/links.h"

#include <cmath>

#include "internal/base/pcg.h"
#include "native/online/cells.h"
#include "native/scene/scene.h"

namespace pack {

namespace {

// Eighths of a turn from the facing, by slot.
constexpr int slotTurns[8] = {2, 6, 4, 0, 3, 5, 1, 7};

int eighth(int v) { return ((v % 8) + 8) % 8; }

bool onMap(const maps::Map& m, int64_t cell) { return cell >= 0 && cell < int64_t(m.Cells.size()); }

}  // namespace

int Around(const maps::Map& m, int cell, int facing, int slot) {
  if (!onMap(m, cell)) return cell;
  int d = eighth(facing + slotTurns[eighth(slot)]);
  int q = cell + online::DirectionOffset(d, m.Width);
  if (!onMap(m, q) || !m.Cells[size_t(q)].Active) return cell;
  if (std::abs(scene::Center(m, q).X - scene::Center(m, cell).X) > 53) return cell;
  return q;
}

std::vector<Link> Links(const maps::Map* m, int64_t leader, const online::Actor& a) {
  if (!m || m->Width < 2 || a.Kind != online::KindMonsterGroup || a.Members.empty() || !onMap(*m, a.Cell)) {
    return {};
  }
  std::vector<Link> links;
  links.reserve(a.Members.size());
  links.push_back(Link{0, 0, int(a.Direction), int(a.Cell)});
  base::PCG draw(uint64_t(m->ID), uint64_t(leader));
  for (int i = 1; i < int(a.Members.size()); ++i) {
    Link l;
    l.Direction = 2 * draw.IntN(4) + 1;
    // The draw is made even when the second member has no choice.
    if (draw.IntN(3) != 0 && i != 1) l.Parent = draw.IntN(i - 1) + 1;
    l.Index = draw.IntN(8);
    const Link& parent = links[size_t(l.Parent)];
    l.Cell = Around(*m, parent.Cell, parent.Direction, l.Index);
    const maps::Cell& c = m->Cells[size_t(l.Cell)];
    if (c.Movement == 0 && !c.Walkable) l.Cell = parent.Cell;
    links.push_back(l);
  }
  return links;
}

}  // namespace pack
