// The straight-line try and the cost search of PathWithExits.
#include "native/travel/path.h"

#include <algorithm>

#include "native/online/cells.h"

namespace travel {

namespace {

struct candidate {
  int cell;
  int cost;
};

// Heap order for std::push_heap and std::pop_heap: the front is the lowest
// cost, then the lowest cell.
bool later(const candidate& a, const candidate& b) { return a.cost != b.cost ? a.cost > b.cost : a.cell > b.cell; }

// One search: the map, its exits and the target, and the step rules.
struct walker {
  const maps::Map& map;
  const Exits* exits;
  int end;
  int count;

  // The step from p in direction d stays on the map without wrapping past
  // the end of a row; q receives the cell it lands on.
  bool legal(int p, int d, int& q) const {
    q = p + online::DirectionOffset(d, map.Width);
    return q >= 0 && q < count && online::NeighbourStep(p, d, map.Width);
  }

  bool passable(int p, int q) const {
    if (exits && exits->contains(q)) return q == end;
    const maps::Cell& to = map.Cells[size_t(q)];
    if (!to.Active || !to.Walkable) return false;
    int climb = to.Level - map.Cells[size_t(p)].Level;
    return climb >= -1 && climb <= 1;
  }

  bool straight(int start, std::vector<int>& path) const {
    for (int d = 0; d < 8; ++d) {
      int o = online::DirectionOffset(d, map.Width);
      int delta = end - start;
      if (delta % o != 0 || delta / o <= 0) continue;
      int n = delta / o;
      int p = start;
      bool free = true;
      for (int i = 0; i < n && free; ++i) {
        int q;
        free = legal(p, d, q) && passable(p, q);
        p = q;
      }
      if (!free) continue;
      path.reserve(size_t(n) + 1);
      for (int i = 0; i <= n; ++i) path.push_back(start + i * o);
      return true;
    }
    return false;
  }

  std::vector<int> search(int start) const {
    std::vector<int> parent(size_t(count), -1);
    std::vector<int> cost(size_t(count), 0);
    std::vector<candidate> frontier;
    parent[size_t(start)] = start;
    frontier.push_back({start, 0});
    while (!frontier.empty()) {
      std::pop_heap(frontier.begin(), frontier.end(), later);
      candidate c = frontier.back();
      frontier.pop_back();
      int p = c.cell;
      if (c.cost != cost[size_t(p)]) continue;
      if (p == end) {
        std::vector<int> path;
        for (int q = end; q != start; q = parent[size_t(q)]) path.push_back(q);
        path.push_back(start);
        std::reverse(path.begin(), path.end());
        return path;
      }
      int heading = p - parent[size_t(p)];
      for (int d = 0; d < 8; ++d) {
        int q;
        if (!legal(p, d, q) || !passable(p, q)) continue;
        int o = q - p;
        int next = c.cost + (d % 2 == 1 ? 6 : 9);
        if (p != start && o != heading) next += 3;
        int movement = map.Cells[size_t(q)].Movement;
        if (movement > 1) next += 10 - 2 * movement;
        if (parent[size_t(q)] == -1 || next < cost[size_t(q)]) {
          parent[size_t(q)] = p;
          cost[size_t(q)] = next;
          frontier.push_back({q, next});
          std::push_heap(frontier.begin(), frontier.end(), later);
        }
      }
    }
    return {};
  }
};

}  // namespace

std::vector<int> PathWithExits(const maps::Map* map, int start, int end, const Exits* exits) {
  if (!map || map->Width < 2 || map->Width > 4096) return {};
  int count = int(map->Cells.size());
  if (start < 0 || start >= count || end < 0 || end >= count) return {};
  if (start == end) return {start};
  walker w{*map, exits, end, count};
  std::vector<int> path;
  if (w.straight(start, path)) return path;
  return w.search(start);
}

std::vector<int> Path(const maps::Map* map, int start, int end) { return PathWithExits(map, start, end, nullptr); }

}  // namespace travel
