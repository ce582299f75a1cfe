// The tip that follows the pointer while an item is aimed: the item's name
// and what to choose for it.
#pragma once

#include <string>
#include <vector>

#include "native/catalog/catalog.h"
#include "native/online/state.h"

namespace hud {

// The item's name, then "Choisissez un personnage" for an item used on a
// player, else "Choisissez une case", with " · Échap pour annuler".
std::vector<std::string> aimTip(const catalog::Catalog& cat, const online::Item& item);

}  // namespace hud
