// The sheet's part of the state: the accessories packet, which reaches the
// actors and fighters, and life regeneration.
#include <algorithm>

#include "internal/base/parse.h"
#include "native/online/state.h"

namespace online {

void State::updateStats(std::string_view packet) {
  if (!packet.starts_with("Oa")) {
    sheet().updateStats(packet);
    return;
  }
  std::string_view rest = packet.substr(2);
  size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return;
  auto id = base::ParseInt(rest.substr(0, bar));
  std::string_view list = rest.substr(bar + 1);
  if (!id || std::count(list.begin(), list.end(), ',') != 4) return;
  auto worn = accessories(list);
  if (auto a = Actors.find(*id); a != Actors.end()) a->second.Accessories = worn;
  if (auto f = Fighters.find(*id); f != Fighters.end()) f->second.Accessories = worn;
}

int64_t State::healthAt(base::Time now) const {
  if (regenInterval <= base::Duration::zero() || regenStart.IsZero() || now.Before(regenStart) || HP >= MaxHP) {
    return HP;
  }
  const int64_t gained = now.Sub(regenStart) / regenInterval;
  // HP is below MaxHP here, but both come from the server: the gap may not
  // fit in 64 bits, and then HP is negative and HP + gained cannot overflow.
  int64_t gap;
  if (!__builtin_sub_overflow(MaxHP, HP, &gap) && gained >= gap) return MaxHP;
  return HP + gained;
}

}  // namespace online
