// The character panels' requests for benchmarks: each succeeds and does
// nothing, so that a measured frame sends into the void.
#pragma once

#include <cstdint>

#include "native/panels/panels.h"

namespace panelbench {

class idleRequests final : public panels::Requests {
 public:
  base::Result<> MoveItem(int64_t, int64_t, int64_t) override { return {}; }
  base::Result<> UseItem(int64_t) override { return {}; }
  base::Result<> DropItem(const online::Item&, int64_t) override { return {}; }
  base::Result<> BoostStat(int64_t) override { return {}; }
  base::Result<> UpgradeSpell(int64_t) override { return {}; }
  base::Result<> MoveSpell(int64_t, int64_t) override { return {}; }
  base::Result<> ResetStats() override { return {}; }
  base::Result<> DowngradeSpell(int64_t) override { return {}; }
  base::Result<> DestroyItem(const online::Item&, int64_t) override { return {}; }
  base::Result<> SetCraftPublic(bool) override { return {}; }
  base::Result<> SetJobOptions(int64_t, int64_t, int64_t) override { return {}; }
  base::Result<> RequestQuestStep(int64_t) override { return {}; }
  base::Result<> RequestQuests() override { return {}; }
};

}  // namespace panelbench
