// Step speeds by direction and gait, adjusted for climbing and slopes.
#include "native/motion/timing.h"

#include <chrono>
#include <cmath>
#include <cstdint>

namespace motion {

namespace {

using namespace std::chrono_literals;

constexpr base::Duration shortest = 1ms;
constexpr double explorationSpeedUp = 1.4;

base::Duration atLeastShortest(base::Duration d) { return d <= shortest ? shortest : d; }

// factor scales the base speed before the height adjustment (0.5 for ghosts).
base::Duration moderatedDuration(const maps::Map& m, int from, int to, bool running, double factor) {
  scene::Point a = feet(m, from), b = feet(m, to);
  double dx = b.X - a.X, dy = b.Y - a.Y;
  // Pixels per millisecond; steps along a row are a little faster.
  double speed = running ? 0.15 : 0.06;
  if (std::abs(dx) == 53) speed = running ? 0.17 : 0.07;
  speed *= factor;
  const maps::Cell& start = m.Cells[size_t(from)];
  const maps::Cell& end = m.Cells[size_t(to)];
  if (start.Level > end.Level) {
    speed += 0.01;
  } else if (start.Level < end.Level) {
    speed -= 0.01;
  } else if (start.Slope != end.Slope) {
    if (end.Slope == 1) {
      speed += 0.01;
    } else if (start.Slope == 1) {
      speed -= 0.01;
    }
  }
  // The coordinates are multiples of half a pixel, so the sum of squares is
  // exact and the root is the same correctly rounded value everywhere.
  double length = std::sqrt(dx * dx + dy * dy);
  return atLeastShortest(base::Duration(int64_t(length / speed * 1e6)));
}

}  // namespace

scene::Point feet(const maps::Map& m, int cell) {
  scene::Point p = scene::Center(m, cell);
  if (m.Cells[size_t(cell)].Slope >= 2) p.Y -= 10;
  return p;
}

base::Duration Duration(const maps::Map& m, int from, int to, bool running) {
  return moderatedDuration(m, from, to, running, 1);
}

base::Duration ExplorationDuration(const maps::Map& m, int from, int to) {
  base::Duration run = Duration(m, from, to, true);
  return atLeastShortest(base::Duration(int64_t(double(run.count()) / explorationSpeedUp)));
}

base::Duration ExplorationStep(const maps::Map& m, int from, int to, bool ghost) {
  if (ghost) return moderatedDuration(m, from, to, false, 0.5);
  return ExplorationDuration(m, from, to);
}

}  // namespace motion
