// libFuzzer target over the links of the packet chain that keep the NPC and
// exchange windows (player trade, dialogs, shops and bank, market, barter),
// fed with the input's packets (split at NUL and line feed) on a state
// whose player carries a few items, with an NPC and another player on the
// map. The links are the state's own, so no session is needed. After
// every packet the record must hold at most one window, every
// list within what the input could carry, and the market's settings within
// their checks; the resale price of a few prices must be computable.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "native/online/npc_test_support.h"
#include "testkit/fuzz_coverage.h"

namespace {

constexpr int64_t self = 7;

void require(bool ok) {
  if (!ok) std::abort();
}

void check(const online::State& t, size_t inputSize) {
  const online::NPC& n = t.npc();
  const online::Auction& a = n.Auction;
  const size_t most = 16 + inputSize;
  for (size_t size : {n.Params.size(), n.Answers.size(), n.Give.size(), n.Receive.size(), n.Offers.size(),
                      n.Stored.size(), a.Types.size(), a.Templates.size(), a.Offers.size(), a.Listings.size()}) {
    require(size <= most);
  }
  require(t.Messages.size() <= online::MaxMessages);
  const int windows = int(n.Shop) + int(n.Bank) + int(n.Barter) + int(n.TradeInvite) + int(a.Open);
  require(windows <= 1);
  require(!n.Shop || n.Actor < 0);
  require(!n.PlayerTrade || (n.Barter && n.Actor > 0));
  require(!n.TradeInvite || n.Actor > 0);
  require(!n.hasResaleMultiplier || (std::isfinite(n.resaleMultiplier) && n.resaleMultiplier >= 0));
  if (a.Open) {
    require(a.Actor < 0 && a.Tax >= 0 && a.Tax <= 100 && *std::ranges::min_element(a.Quantities) >= 1);
    std::vector<int64_t> types = a.Types;
    std::ranges::sort(types);
    require(std::ranges::adjacent_find(types) == types.end());
  }
  for (int64_t price : {int64_t(0), int64_t(7), INT64_MAX}) {
    auto [value, ok] = n.ResalePrice(price);
    require(ok || value == 0);
    require(value >= 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  online::State t;
  t.Self = self;
  t.Map = 7411;
  t.Ducats = 1000;
  t.Items = {{12, 1734, 7, -1, "7d#a"}, {13, 99, 1, 2, ""}};
  online::placeActor(t, self, 3, "Bob");
  online::placeActor(t, 8, 3, "Ann");
  online::placeActor(t, -3, online::KindNPC);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t start = 0;
  for (size_t k = 0; k <= input.size(); ++k) {
    if (k < input.size() && input[k] != '\0' && input[k] != '\n') continue;
    online::exchangeLinks(t, input.substr(start, k - start), base::Time{});
    check(t, size);
    start = k + 1;
  }
  return 0;
}
