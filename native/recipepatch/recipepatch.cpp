// The correction table holds only the rows known here; the full table is game
// content maintained with the game data.
#include "native/recipepatch/recipepatch.h"

namespace recipepatch {

std::vector<Row> Rows() {
  return {
      {12, 638, {{350, 10}, {2249, 1}, {2253, 1}, {2254, 5}}},
      {14, 789, {{304, 2}, {441, 2}}},
  };
}

}  // namespace recipepatch
