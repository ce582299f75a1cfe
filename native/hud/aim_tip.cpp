// The aimed item's tip.
#include "native/hud/aim_tip.h"

#include "native/panels/panels.h"

namespace hud {

// Builds the tip from the catalogue and the item's target mode; an unknown template leaves an
// empty first line, so the choice stays second.
std::vector<std::string> aimTip(const catalog::Catalog& cat, const online::Item& item) {
  auto name = cat.Items.find(item.Template);
  std::string choose = panels::TargetMode(item) == "player" ? "Choisissez un personnage" : "Choisissez une case";
  choose += " · Échap pour annuler";
  return {name == cat.Items.end() ? std::string() : name->second, std::move(choose)};
}

}  // namespace hud
