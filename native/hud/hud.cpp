/*
 * Ranks the banner's claims on input, an open dialog outweighing typing.
 */
#include "native/hud/hud.h"

namespace hud {

ui::Want Banner::Wants(const ui::Frame&) const {
  if (jobLevel.open || serverDialog.open) return ui::Everything;
  return typing ? ui::KeysOnly : ui::Want{};
}

}  // namespace hud
