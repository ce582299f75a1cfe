// The icons of fight effects: bufficons/index.txt of the artwork folder maps
// effect ids to icon files, and a fighter's effects are drawn as a row of
// those icons standing above it. Icons owns the tiles it stages in a batch.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "internal/base/error.h"
#include "native/online/combat.h"
#include "native/view/batch.h"

namespace bufficons {

class Icons {
 public:
  // Stages every distinct icon of the index in the batch (before Pack); on
  // success the new icons replace the old ones, after a failure the old
  // ones stay.
  base::Result<> Prepare(view::Batch& batch, const std::filesystem::path& art);
  // The row of the buffs' icons centred on x and standing on y; an effect
  // worn more than once shows a second copy peeking out behind.
  void Draw(view::Batch& batch, const std::vector<online::CombatBuff>& buffs, double x, double y, double scale) const;
  // The icon of one effect id; null when the index names none.
  view::TileRef Icon(int64_t effect) const;

 private:
  // Several ids may share one tile.
  std::map<int64_t, view::TileRef> byID;
};

// One index line "id a-b": the effect id and the two numbers of its file name.
base::Result<std::tuple<int64_t, int64_t, int64_t>> scanIndexLine(std::string_view line);

}  // namespace bufficons
