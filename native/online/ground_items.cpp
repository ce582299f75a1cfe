// The items lying on the current map, the server's refusals of a drop, and
// the experience each monster group on the map would give.
#include "internal/base/format.h"
#include "internal/base/limits.h"
#include "internal/base/parse.h"
#include "native/online/cells.h"
#include "native/online/fields.h"
#include "native/online/group_xp.h"
#include "native/online/session.h"

namespace online {

namespace {

// Inclusive upper bound for an item id, the largest signed 32-bit value.
constexpr int64_t maxTemplate = 2147483647;

// Adding needs "cell;item;0", removing only the cell. A bad entry is skipped and the rest still
// apply.
void groundEntries(State& t, bool add, std::string_view rest) {
  for (std::string_view entry : base::Split(rest, '|')) {
    size_t semi = entry.find(';');
    // Without a ";" semi is npos, and substr then takes the whole entry as the cell.
    auto cell = unsignedDecimal(entry.substr(0, semi));
    if (!cell || *cell > MaxCell) continue;
    if (!add) {
      t.GroundItems.erase(*cell);
      continue;
    }
    // This has to come before semi + 1, which would wrap to 0 and read the cell as the item.
    if (semi == std::string_view::npos) continue;
    std::string_view item = entry.substr(semi + 1);
    size_t end = item.find(';');
    if (end == std::string_view::npos || item.substr(end + 1) != "0") continue;
    auto tmpl = unsignedDecimal(item.substr(0, end));
    // A cell holds one item, so a later entry replaces the earlier one.
    if (tmpl && *tmpl >= 1 && *tmpl <= maxTemplate) t.GroundItems[*cell] = *tmpl;
  }
}

void dropRefused(State& t, std::string body) {
  Message line;
  line.Text = std::move(body);
  line.Notice = 1;
  // The old Revision is read before the assignment replaces the dialog.
  t.Dialog = NoticeDialog{false, t.Dialog.Revision + 1, "Impossible", std::move(line)};
}

}  // namespace

bool State::groundPacket(std::string_view packet) {
  if (packet == "ODEF") {
    dropRefused(*this, "Plus de place pour jeter cet objet !");
    return true;
  }
  if (packet == "ODEE") {
    dropRefused(*this, "Impossible de jeter cet objet.");
    return true;
  }
  if (!packet.starts_with("GDO+") && !packet.starts_with("GDO-")) return false;
  // In a fight the packet is consumed but changes nothing.
  if (!combat().Active) groundEntries(*this, packet[3] == '+', packet.substr(4));
  return true;
}

base::Result<> State::updateGroupXP(std::string_view packet) {
  if (packet.starts_with("As")) {
    // With the entries gone, RequestGroupXP will ask about each group again.
    GroupXP.clear();
    return {};
  }
  if (!packet.starts_with("GX")) return {};
  std::string_view rest = packet.substr(2);
  size_t bar = rest.find('|');
  auto id = base::ParseInt(rest.substr(0, bar));
  if (!id || *id >= 0) return {};
  // Only a new id can hit the limit; a known group is still updated when the map is full.
  if (GroupXP.size() >= base::MaxMapActors && !GroupXP.contains(*id)) {
    return base::Failf("more than %d groups on the map", base::MaxMapActors);
  }
  auto xp = bar == std::string_view::npos ? base::Result<int64_t>(-1) : base::ParseInt(rest.substr(bar + 1));
  // An unusable amount is stored as -1, like a pending question, so it is not asked again.
  GroupXP[*id] = xp && *xp >= 0 ? *xp : -1;
  return {};
}

base::Result<> Session::RequestGroupXP(int64_t group) {
  std::lock_guard lock(mu);
  // A question that is not sent counts as success.
  if (group >= 0 || loading || state.Err || state.combat().Active || state.GroupXP.contains(group)) return {};
  // Pending from here on, even when the write fails: it is asked once.
  state.GroupXP[group] = -1;
  // Straight to the connection: the question may go out during a walk.
  return send("GX" + std::to_string(group));
}

std::string GroupDigits(int64_t n) {
  const std::string digits = std::to_string(n);
  const size_t sign = n < 0 ? 1 : 0;
  std::string out = digits.substr(0, sign);
  const size_t count = digits.size() - sign;
  for (size_t k = 0; k < count; ++k) {
    // For 1234, count is 4 and k = 1 leaves three digits, so the space goes before the 2. Working
    // on the text avoids negating INT64_MIN.
    if (k > 0 && (count - k) % 3 == 0) out += ' ';
    out += digits[sign + k];
  }
  return out;
}

}  // namespace online
