#include "native/hud/hud.h"

#include <algorithm>

namespace hud {

ui::Want Banner::Wants(const ui::Frame&) const {
  if (jobLevel.captured || serverDialog.captured) return ui::Everything;
  return typing || infoCaptured ? ui::KeysOnly : ui::Want{};
}

ui::Outcome Banner::Frame(ui::Frame& f, Requests&, std::string_view status) {
  // The status line, until the banner draws it in its place.
  if (!status.empty()) f.Batch.Label(status, {255, 255, 255}, {8, y - 8 * std::max(z, 1.0)});
  return {};
}

}  // namespace hud
