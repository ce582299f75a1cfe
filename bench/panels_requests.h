// The character panels' requests for benchmarks: each succeeds and does
// nothing, so that a measured frame sends into the void.
#pragma once

#include <cstdint>

#include "native/panels/panels.h"

namespace panelbench {

// One object answers for every part of the request set, and its overrides neither store nor change
// anything, so a request made during a frame leaves the benchmark's data as it was.
class idleRequests final : public online::Offline {
 public:
  // Has to be spelled out, because declaring the copy constructor below suppresses the implicit
  // default one.
  idleRequests() = default;
  // A copy would take over the source's sets, which was built from the source object and not from
  // the copy.
  idleRequests(const idleRequests&) = delete;
  // Lets a desk pass its r straight to Panel::Frame; the reference is valid only while this object
  // lives.
  operator panels::Requests&() { return sets; }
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
  base::Result<> RequestCrafters(int64_t) override { return {}; }
  panels::Requests sets{*this, *this, *this};
};

}  // namespace panelbench
