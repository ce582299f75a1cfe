// The built-in recipe corrections: for a job skill and an output item, the
// ingredients that replace those of the recipe tables, or a recipe that the
// tables lack. Game data, never changed at run time.
#pragma once

#include <cstdint>
#include <vector>

namespace recipepatch {

struct Ingredient {
  int64_t Template = 0;  // item template id
  int32_t Quantity = 0;
};

struct Row {
  int64_t Skill = 0;                    // job skill id
  int64_t Output = 0;                   // item template id made
  std::vector<Ingredient> Ingredients;  // in rising order of template id
};

// A fresh copy of the correction table, which the caller may keep or change.
// No two rows have the same output.
std::vector<Row> Rows();

}  // namespace recipepatch
