// The aimed item's tip: its name and what to choose for it.
#include "native/hud/aim_tip.h"

#include <gtest/gtest.h>

namespace hud {
namespace {

TEST(AimTip, ByTargetMode) {
  catalog::Catalog cat;
  cat.Items = {{600, "Potion"}};
  struct testCase {
    const char* effects;
    int64_t tmpl;
    std::vector<std::string> want;
  } cases[] = {
      {"6e#0#0#0", 600, {"Potion", "Choisissez un personnage · Échap pour annuler"}},
      {"28e#0#0#0", 600, {"Potion", "Choisissez une case · Échap pour annuler"}},
      {"28e#0#0#0", 9, {"", "Choisissez une case · Échap pour annuler"}},
  };
  for (const testCase& c : cases) {
    online::Item item;
    item.Template = c.tmpl;
    item.Effects = c.effects;
    EXPECT_EQ(aimTip(cat, item), c.want) << c.effects;
  }
}

}  // namespace
}  // namespace hud
