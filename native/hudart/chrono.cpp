// Countdown arithmetic of the turn timer.
#include "native/hudart/chrono.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace hudart {
namespace {

double seconds(base::Duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

double Elapsed(double left, double total) {
  const double t = std::round(total);
  if (t <= 0) return 0;
  // With 29.2 s left of 30, ceil gives 30 and the fraction stays 0; the clamp holds an overdue
  // turn at 1.
  return std::clamp(1 - std::ceil(left) / t, 0.0, 1.0);
}

ChronoState Chrono::Update(base::Time due, base::Time now) {
  if (due.IsZero()) {
    *this = {};
    return {};
  }
  const double left = seconds(due.Sub(now));
  // A shift of at most 0.5 s keeps both the stored deadline and the total, so the fraction does
  // not jump back.
  if (deadline.IsZero() || std::abs(seconds(due.Sub(deadline))) > 0.5) {
    deadline = due;
    total = left;
  }
  return {int(std::max(0.0, std::ceil(left))), true, Elapsed(left, total)};
}

}  // namespace hudart
