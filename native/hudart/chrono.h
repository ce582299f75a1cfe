// The turn timer: the elapsed fraction of a countdown and the state that
// remembers how long the current turn had when its deadline was first seen.
#pragma once

#include "internal/base/clock.h"

namespace hudart {

// 1 - ceil(left) / round(total), within 0..1; 0 when the total rounds to 0 or less.
double Elapsed(double left, double total);

struct ChronoState {
  int seconds = 0;  // whole seconds left, at least 0
  bool running = false;
  double fraction = 0;  // elapsed part of the turn
  friend bool operator==(const ChronoState&, const ChronoState&) = default;
};

class Chrono {
 public:
  // A zero deadline (no turn timer) resets the state.
  ChronoState Update(base::Time deadline, base::Time now);

 private:
  base::Time deadline;
  double total = 0;
};

}  // namespace hudart
